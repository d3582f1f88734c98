import { describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import type { Conflit } from '../types';
import { lignesConflit } from './lignesConflit';

const libelle = (cle: string) => INVITES.champs.find((champ) => champ.cle === cle)!.libelle;

describe('lignesConflit', () => {
  it('lists the business fields of both versions, local ones first, with labels, dashes and differences', () => {
    const conflit: Conflit = {
      id: 'g1',
      table: 'invites_tables',
      source: 'paquet',
      local: { id: 'g1', nom_invite: 'Awa', telephone: null, version_enregistrement: 4, op_uuid: 'a', champ_libre: 2 },
      distant: {
        telephone: '06 11',
        id: 'g1',
        nom_invite: 'Awa',
        est_exemple: false,
        modifie_le: 'x',
        cote_famille: 'Mariée',
        champ_libre: '2',
      },
    };
    expect(lignesConflit(conflit)).toEqual([
      { cle: 'nom_invite', libelle: libelle('nom_invite'), local: 'Awa', distant: 'Awa', differe: false },
      { cle: 'telephone', libelle: libelle('telephone'), local: '—', distant: '06 11', differe: true },
      // A key no field of the module has keeps its own name.
      { cle: 'champ_libre', libelle: 'champ_libre', local: '2', distant: '2', differe: false },
      { cle: 'cote_famille', libelle: libelle('cote_famille'), local: '—', distant: 'Mariée', differe: true },
    ]);
  });

  it('labels fields by their key when the table belongs to no module', () => {
    const lignes = lignesConflit({ id: 'x', table: 'inconnue', source: 'wifi', local: { nom_invite: 'A' }, distant: {} });
    expect(lignes).toEqual([{ cle: 'nom_invite', libelle: 'nom_invite', local: 'A', distant: '—', differe: true }]);
  });
});
