/**
 * The workspace's documents and alignment editor: turns its document requests into
 * descriptions and hands them to the PDF, print and WhatsApp outputs, remembers orientation and
 * alignment choices on the device, and reports every outcome in the workspace's message card.
 * The rules (titles, file names, messages, targets) live in `demandeDocument` and
 * `editeurAlignement`; this hook only runs them.
 */
import { useMemo, type Dispatch } from 'react';
import { ecrireAlignement, reinitialiserAlignement, type AlignementModule } from '../../documents/identity/alignementCellule';
import { lireOrientation, memoriserOrientation, type Orientation } from '../../documents/identity/lireOrientation';
import type { Structure } from '../../documents/identity/Structure';
import { construireFicheVierge, nomFichierVierge } from '../../documents/model/construireFicheVierge';
import { decrireDocument } from '../../documents/model/decrireDocument';
import type { DescriptionDocument } from '../../documents/model/DescriptionDocument';
import { resumeWhatsApp } from '../../documents/model/resumeWhatsApp';
import { ouvrirWhatsApp } from '../../documents/output/ouvrirWhatsApp';
import { exporterPdf } from '../../documents/pdf/exporterPdf';
import { fairePdf } from '../../documents/pdf/fairePdf';
import { imprimerDocument } from '../../documents/print/imprimerDocument';
import type { DefinitionModule, Valeurs } from '../../model/types';
import {
  demandeEtat,
  demandeFiche,
  demandeSelection,
  MESSAGE_WHATSAPP,
  messageSortie,
  nomFichierApercu,
  nomFichierExport,
  orientationVierge,
  type DemandeDocument,
  type GenreSortie,
  type IssueDocument,
  type TypeDemande,
} from './demandeDocument';
import { appliquerChoix, premiereCible, type ChoixAlignement, type CibleAlignement } from './editeurAlignement';
import type { ActionEspace, EtatEspace } from './reduireEspace';

export interface OptionsDocumentsEspace {
  config: DefinitionModule;
  devise: string;
  structure: Structure;
  etat: EtatEspace;
  dispatch: Dispatch<ActionEspace>;
  visibles: readonly Valeurs[];
}

function decrire(
  config: DefinitionModule,
  demande: DemandeDocument,
  structure: Structure,
  devise: string,
  alignement: AlignementModule,
): DescriptionDocument {
  return decrireDocument({
    definition: config,
    fiches: demande.cibles,
    titre: demande.titre,
    typeDocument: demande.typeDocument,
    orientation: demande.orientation,
    structure,
    devise,
    alignement,
  });
}

export function useDocumentsEspace({ config, devise, structure, etat, dispatch, visibles }: OptionsDocumentsEspace) {
  const { alignement } = etat;
  const description = (demande: DemandeDocument) => decrire(config, demande, structure, devise, alignement);

  const signaler = (issue: IssueDocument) =>
    dispatch({ type: 'message', texte: issue.texte, genre: issue.ok ? 'succes' : 'erreur' });

  /** Runs one output and reports it; a throw is reported as that output's error. */
  const sortir = async (
    genre: GenreSortie,
    orientation: Orientation,
    operation: () => Promise<{ ok: boolean; message?: string }>,
  ) => {
    let issue: IssueDocument;
    try {
      issue = messageSortie(genre, orientation, { resultat: await operation() });
    } catch (erreur) {
      issue = messageSortie(genre, orientation, { erreur });
    }
    signaler(issue);
  };

  const exporter = (demande: DemandeDocument, externe: boolean) =>
    sortir('export', demande.orientation, () =>
      exporterPdf(description(demande), nomFichierExport(config.id, demande.orientation, Date.now()), externe),
    );

  const imprimer = (demande: DemandeDocument) =>
    sortir('impression', demande.orientation, () => imprimerDocument(description(demande)));

  const partagerWhatsApp = async (fiche: Valeurs) => {
    const resultat = await ouvrirWhatsApp(resumeWhatsApp(config, fiche, structure, devise));
    signaler(resultat.ok ? { texte: MESSAGE_WHATSAPP, ok: true } : { texte: resultat.message, ok: false });
  };

  const ficheVierge = () => {
    dispatch({ type: 'fermerOutils' });
    const orientation = orientationVierge(etat.orientationListe, etat.orientationListeChoisie, lireOrientation('vierge'));
    return sortir('vierge', orientation, async () =>
      exporterPdf(
        construireFicheVierge({ definition: config, structure, orientation }),
        nomFichierVierge(config.id, orientation),
      ),
    );
  };

  const changerOrientation = (typeDocument: TypeDemande, orientation: Orientation) => {
    memoriserOrientation(typeDocument, orientation);
    dispatch({ type: 'changerOrientation', typeDocument, orientation });
  };

  const exporterSelection = () => {
    const demande = demandeSelection(config, visibles, etat.selection, etat.orientationListe);
    if (demande.cibles.length === 0) {
      return signaler({ texte: "Aucun élément sélectionné n'est visible dans la liste.", ok: false });
    }
    void exporter(demande, false);
  };

  const ficheDemandee = (fiche: Valeurs) => demandeFiche(config, fiche, etat.orientationFiche);

  const enregistrerAlignement = (suivant: AlignementModule) =>
    dispatch({ type: 'alignementModifie', alignement: ecrireAlignement(config.id, suivant) });

  const apercu = etat.apercu;
  const descriptionApercu = useMemo(
    () => (apercu ? decrire(config, apercu, structure, devise, alignement) : null),
    [apercu, config, structure, devise, alignement],
  );
  // The same generator as long as the description is the same, so the panel renders it once.
  const generateurPdf = useMemo(() => (descriptionApercu ? () => fairePdf(descriptionApercu) : null), [descriptionApercu]);

  return {
    /** The "Aperçu" tool: the visible list. */
    apercuEtat: () => dispatch({ type: 'ouvrirApercu', demande: demandeEtat(config, visibles, etat.orientationListe) }),
    apercuFiche: (fiche: Valeurs) => dispatch({ type: 'ouvrirApercu', demande: ficheDemandee(fiche) }),
    imprimerFiche: (fiche: Valeurs) => void imprimer(ficheDemandee(fiche)),
    exporterFiche: (fiche: Valeurs) => void exporter(ficheDemandee(fiche), false),
    exporterSelection,
    partagerWhatsApp: (fiche: Valeurs) => void partagerWhatsApp(fiche),
    ficheVierge: () => void ficheVierge(),
    changerOrientation,

    basculerAlignement: () => dispatch({ type: 'basculerModeAlignement', premiere: premiereCible(config, visibles) }),
    cibler: (cible: CibleAlignement, ouvrir: boolean) => dispatch({ type: 'ciblerAlignement', cible, ouvrir }),
    choisirAlignement: (choix: ChoixAlignement) =>
      enregistrerAlignement(appliquerChoix(alignement, etat.cibleAlignement, etat.porteeAlignement, choix)),
    reinitialiserAlignement: () => dispatch({ type: 'alignementModifie', alignement: reinitialiserAlignement(config.id) }),

    /** Everything the preview panel needs while a preview request is open. */
    apercu:
      apercu && descriptionApercu && generateurPdf
        ? {
            description: descriptionApercu,
            generateurPdf,
            nomFichier: nomFichierApercu(config.id, apercu.orientation),
            onOrientation: (orientation: Orientation) => changerOrientation(apercu.typeDocument, orientation),
            onImprimer: () => imprimer(apercu),
            onEnregistrerPdf: () => exporter(apercu, false),
            onOuvrirExterne: () => exporter(apercu, true),
            onFermer: () => dispatch({ type: 'fermerApercu' }),
            onPartager: apercu.cibles.length === 1 ? () => partagerWhatsApp(apercu.cibles[0]!) : undefined,
          }
        : null,
  };
}
