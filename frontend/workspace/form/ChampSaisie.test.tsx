// @vitest-environment jsdom
import { act, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { CEREMONIES, INVITES } from '../../model/catalogue/catalogue';
import type { DefinitionChamp, ValeurChamp } from '../../model/types';
import { monter, type Montage } from '../../testing/monter';
import { agencementFormulaire } from './agencementFormulaire';
import { ChampSaisie, type ContexteChamp } from './ChampSaisie';

function champ(module: typeof INVITES, cle: string): DefinitionChamp {
  return module.champs.find((c) => c.cle === cle)!;
}

/** A field as its form shows it, holding its own value as the workspace does. */
function Champ({
  module,
  cle,
  contexte,
  initiale,
}: {
  module: typeof INVITES;
  cle: string;
  contexte: ContexteChamp;
  initiale?: ValeurChamp;
}) {
  const [valeur, setValeur] = useState<ValeurChamp>(initiale);
  const entree = agencementFormulaire(module.champs).find((e) => e.cle === cle);
  return (
    <ChampSaisie
      champ={champ(module, cle)}
      entree={entree}
      devise="FCFA"
      valeur={valeur}
      contexte={contexte}
      config={module}
      onChange={setValeur}
    />
  );
}

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

describe('ChampSaisie', () => {
  it.each([
    ['fiche', 'quantite', 'champ-quantite', 'f-quantite', 'vontar-field court vontar-field-compact'],
    ['creation-rapide', 'quantite', 'champ-qa-quantite', 'qa-quantite', 'vontar-field court vontar-field-compact'],
    ['fiche', 'date_rsvp', 'champ-date_rsvp', 'date_rsvp', 'vontar-field court vontar-date'],
    ['creation-rapide', 'date_rsvp', 'champ-qa-date_rsvp', 'qa-date_rsvp', 'vontar-field court vontar-date'],
  ] as const)('in the %s, %s gets the same box as everywhere', async (contexte, cle, testId, id, classes) => {
    montage = await monter(<Champ module={INVITES} cle={cle} contexte={contexte} />);
    const controle = montage.par(testId);
    const boite = controle.closest('.vontar-field')!;
    expect(controle.id).toBe(id);
    expect(boite.className).toBe(classes);
    expect(boite.getAttribute('data-champ')).toBe(cle);
    expect(boite.querySelector('label')!.htmlFor).toBe(id);
    // Help marks and hints belong to the record form only.
    expect(boite.querySelector('.vontar-field-hint') !== null).toBe(contexte === 'fiche' && cle !== 'date_rsvp');
  });

  it.each([
    ['fiche', 'champ-lieu_salle'],
    ['creation-rapide', 'champ-qa-lieu_salle'],
  ] as const)('in the %s, a shortened label is whole on hover and in the accessible name', async (contexte, testId) => {
    montage = await monter(<Champ module={CEREMONIES} cle="lieu_salle" contexte={contexte} />);
    const controle = montage.par(testId);
    const libelle = controle.closest('.vontar-field')!.querySelector('label')!;
    expect(libelle.textContent).toBe('Lieu / Paroisse / *');
    expect(libelle.title).toContain('Lieu / Paroisse / Salle');
    expect(controle.getAttribute('aria-label')).toBe('Lieu / Paroisse / Salle');
    expect(controle.getAttribute('aria-required')).toBe('true');
  });

  describe('an amount already filled', () => {
    async function entrer(contexte: ContexteChamp, parPointeur: boolean) {
      montage = await monter(<Champ module={CEREMONIES} cle="montant_attendu" contexte={contexte} initiale={2800000} />);
      const saisie = montage.par<HTMLInputElement>(contexte === 'fiche' ? 'champ-montant_attendu' : 'champ-qa-montant_attendu');
      expect(saisie.value).toBe('2 800 000');
      await act(async () => {
        if (parPointeur) saisie.dispatchEvent(new Event('pointerdown', { bubbles: true }));
        saisie.focus();
      });
      expect(saisie.value).toBe('2800000');
      return saisie;
    }

    it.each(['fiche', 'creation-rapide'] as const)('in the %s, is selected whole when entered by keyboard', async (contexte) => {
      const saisie = await entrer(contexte, false);
      expect([saisie.selectionStart, saisie.selectionEnd]).toEqual([0, 7]);
    });

    it('keeps a caret, not a selection, when entered by a click', async () => {
      const saisie = await entrer('fiche', true);
      expect(saisie.selectionStart).toBe(saisie.selectionEnd);
    });
  });
});
