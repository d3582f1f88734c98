import { expect, it } from 'vitest';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import { CEREMONIES } from '../../model/catalogue/catalogue';
import { resumeWhatsApp } from './resumeWhatsApp';

it('summarises the filled fields of a record, amounts formatted', () => {
  const texte = resumeWhatsApp(
    CEREMONIES,
    {
      id: 'x',
      code_ceremonie: 'CER-1',
      intitule_etape: 'Dot',
      lieu_salle: '  ',
      montant_attendu: 2800000,
      montant_verse: null,
      statut: 'Confirmé',
    },
    { ...STRUCTURE_DEFAUT, nomOrganisme: 'Famille Mabiala' },
    'XAF',
  );
  expect(texte).toBe(
    [
      '*Famille Mabiala — Cérémonie mariage*',
      '- Code étape : CER-1',
      '- Intitulé cérémonie : Dot',
      '- Budget prévu : 2 800 000 XAF',
      '- Statut étape : Confirmé',
    ].join('\n'),
  );
});
