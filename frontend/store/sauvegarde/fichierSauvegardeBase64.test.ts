import { beforeEach, describe, expect, it } from 'vitest';
import { baseVide } from '../../testing/baseVide';
import { genererExemples } from '../genererExemples';
import { contenuSauvegarde } from './contenuSauvegarde';
import { dechiffrerSauvegarde } from './dechiffrerSauvegarde';
import { fichierSauvegardeBase64 } from './fichierSauvegardeBase64';

beforeEach(async () => {
  await baseVide();
  await genererExemples('awa');
});

describe("the backup worker's export", () => {
  it('is the plain two-space serialisation of the envelope, in base64, and decrypts to the content', async () => {
    const base64 = await fichierSauvegardeBase64({ nomOrganisme: 'Famille Awa' }, 'phrase-secrete', 1000);
    const texte = Buffer.from(base64, 'base64').toString('utf8');
    const enveloppe = JSON.parse(texte) as Record<string, unknown>;
    expect(texte).toBe(JSON.stringify(enveloppe, null, 2));
    const { exporte_le: _date, ...attendu } = await contenuSauvegarde({ nomOrganisme: 'Famille Awa' });
    expect(await dechiffrerSauvegarde(enveloppe, 'phrase-secrete')).toMatchObject(attendu);
  });
});
