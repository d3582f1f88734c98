/**
 * What a certificate or the diploma prints: the learner, the reference and dates, and for a
 * certificate the module and its best mark. Built by the training screen from the stored
 * progress; a certificate asked for before any stored value falls back to today and 16/20.
 */
import type { DefinitionModule } from '../model/types';
import { APPLICATION } from '../model/application';
import { referenceDiplome, type ResultatModule } from './ProgressionFormation';

export type TypeTitre = 'certificat' | 'diplome';

export interface DemandeTitre {
  typeTitre: TypeTitre;
  apprenant: string;
  moduleNom?: string;
  note?: number;
  reference: string;
  /** JJ/MM/AAAA */
  dateReussite: string;
  /** JJ/MM/AAAA */
  dateDelivrance: string;
}

const NOTE_PAR_DEFAUT = 16;

export function demandeCertificat(
  module: DefinitionModule,
  resultat: ResultatModule | undefined,
  apprenant: string,
  aujourdhui: string,
): DemandeTitre {
  return {
    typeTitre: 'certificat',
    apprenant,
    moduleNom: module.nom,
    note: resultat?.note ?? NOTE_PAR_DEFAUT,
    reference: resultat?.reference ?? `CERT-${APPLICATION.prefixe}-${module.id.toUpperCase()}`,
    dateReussite: resultat?.dateReussite ?? aujourdhui,
    dateDelivrance: resultat?.dateDelivrance ?? aujourdhui,
  };
}

/** A new reference each time: the diploma is drawn again whenever its preview opens. */
export function demandeDiplome(apprenant: string, aujourdhui: string, horlogeMs: number): DemandeTitre {
  return {
    typeTitre: 'diplome',
    apprenant,
    reference: referenceDiplome(horlogeMs),
    dateReussite: aujourdhui,
    dateDelivrance: aujourdhui,
  };
}

export function nomFichierTitre(demande: DemandeTitre): string {
  return `${demande.typeTitre === 'diplome' ? 'Diplome' : 'Certificat'}-VONTAR-${demande.reference}.pdf`;
}
