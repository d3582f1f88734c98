/**
 * The owner account, created once at first start: the PIN is hashed with a fresh salt, then
 * the account, the organisation identity and the INITIALISATION journal entry are written
 * in one transaction, so a failure leaves the device exactly as empty as before and the
 * assistant can simply be submitted again. Refusals and failures come back as a result
 * record with a French sentence; nothing is thrown to the caller.
 */
import { ecrireStructure } from '../documents/identity/enregistrerStructure';
import { base } from '../store/base';
import { horodatageIso } from '../store/horodatageIso';
import { journaliser } from '../store/journaliser';
import { nouvelUuid } from '../store/nouvelUuid';
import type { Compte } from './Compte';
import { tableComptes } from './tableComptes';
import { hacherSecret, nouveauSel } from './hacherSecret';
import { deverrouillerSession } from './demarrerSession';

export interface DemandeCompteProprietaire {
  /** As typed in the assistant; stored trimmed, case kept. */
  identifiant: string;
  pin: string;
  /** The organisation identity as the assistant built it. */
  structure: Record<string, unknown>;
  /** The identity defaults the stored identity is laid over, field by field. */
  structureParDefaut?: Record<string, unknown>;
  /** The organisation name, written in the journal entry. */
  nomStructure: string;
}

export type ResultatCompteProprietaire =
  { ok: true; compte: Compte; structure: Record<string, unknown> } | { ok: false; message: string };

export const MESSAGES_COMPTE_PROPRIETAIRE = {
  identifiantVide: "L'identifiant Propriétaire est obligatoire.",
  pinInvalide: 'Le code PIN doit comporter exactement 6 chiffres.',
  dejaCree:
    "Un compte Propriétaire existe déjà sur cet appareil : aucun second compte n'a été créé. Rechargez l'application pour la déverrouiller avec son code PIN.",
  hachageImpossible:
    "Le code PIN n'a pas pu être sécurisé sur cet appareil, le compte Propriétaire n'a donc pas été créé. Fermez puis rouvrez l'application et recommencez.",
  enregistrementImpossible:
    "Le compte Propriétaire n'a pas pu être enregistré dans la base locale ; rien n'a été enregistré. Vérifiez l'espace disque disponible, puis cliquez de nouveau pour terminer.",
} as const;

export const CIBLE_INITIALISATION = 'appareil_maitre';

class CompteDejaPresent extends Error {}

export async function creerCompteProprietaire(demande: DemandeCompteProprietaire): Promise<ResultatCompteProprietaire> {
  const identifiant = demande.identifiant.trim();
  if (!identifiant) return { ok: false, message: MESSAGES_COMPTE_PROPRIETAIRE.identifiantVide };
  if (!/^\d{6}$/.test(demande.pin)) return { ok: false, message: MESSAGES_COMPTE_PROPRIETAIRE.pinInvalide };

  let sel: string;
  let pinHash: string;
  try {
    sel = nouveauSel();
    pinHash = await hacherSecret(demande.pin, sel);
  } catch {
    return { ok: false, message: MESSAGES_COMPTE_PROPRIETAIRE.hachageImpossible };
  }

  const signataire = demande.structure.signataireNom;
  const compte: Compte = {
    id: nouvelUuid(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: typeof signataire === 'string' && signataire.trim() ? signataire.trim() : identifiant,
    role: 'proprietaire',
    sel_hex: sel,
    pin_hash_hex: pinHash,
    actif: true,
    cree_le: horodatageIso(),
  };
  const structure = { ...(demande.structureParDefaut ?? {}), ...demande.structure };

  try {
    await base.transaction('rw', [tableComptes(), base.parametres, base.journal], async () => {
      // A second submit (double click, a second window) must not make a second owner.
      if ((await tableComptes().count()) > 0) throw new CompteDejaPresent();
      await tableComptes().add(compte);
      await ecrireStructure(structure);
      await journaliser(identifiant, 'INITIALISATION', CIBLE_INITIALISATION, demande.nomStructure);
    });
  } catch (erreur) {
    if (erreur instanceof CompteDejaPresent) return { ok: false, message: MESSAGES_COMPTE_PROPRIETAIRE.dejaCree };
    return { ok: false, message: MESSAGES_COMPTE_PROPRIETAIRE.enregistrementImpossible };
  }

  deverrouillerSession(compte);
  return { ok: true, compte, structure };
}
