/**
 * Loads the PDF engine (pdfmake and its font file, about 2.5 MB together) the first time a PDF
 * is asked for, never at start-up: both are dynamic imports, so the bundler emits them as
 * separate files fetched on demand. The engine is loaded once per page load and kept.
 */
import type { TCreatedPdf, TFontDictionary, TVirtualFileSystem } from 'pdfmake/interfaces';
import type { DefinitionPdf } from './definitionPdf';

/** The part of the pdfmake browser build this application uses. */
export interface BibliothequePdf {
  createPdf(definition: DefinitionPdf): Pick<TCreatedPdf, 'getBase64'>;
  addVirtualFileSystem?(vfs: TVirtualFileSystem): void;
  setFonts?(fonts: TFontDictionary): void;
  setUrlAccessPolicy?(politique: (url: string) => boolean): void;
  vfs?: TVirtualFileSystem;
  fonts?: TFontDictionary;
}

export type FamillePolice = 'Roboto' | 'Inter';

export interface MoteurPdf {
  bibliotheque: BibliothequePdf;
  /** The family registered, for the definition's default style. */
  famille: FamillePolice;
}

const FACES: Record<FamillePolice, Record<'normal' | 'bold' | 'italics' | 'bolditalics', string>> = {
  Roboto: {
    normal: 'Roboto-Regular.ttf',
    bold: 'Roboto-Medium.ttf',
    italics: 'Roboto-Italic.ttf',
    bolditalics: 'Roboto-MediumItalic.ttf',
  },
  Inter: {
    normal: 'Inter-Regular.ttf',
    bold: 'Inter-Bold.ttf',
    italics: 'Inter-Italic.ttf',
    bolditalics: 'Inter-BoldItalic.ttf',
  },
};

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null;
}

function tientPolice(valeur: unknown): valeur is TVirtualFileSystem {
  return (
    estObjet(valeur) && (typeof valeur['Roboto-Regular.ttf'] === 'string' || typeof valeur['Inter-Regular.ttf'] === 'string')
  );
}

/**
 * The font files map carried by the font module: the module itself, or its `pdfMake.vfs` or
 * `vfs` member; an ES module namespace wrapping a CommonJS export is looked into first.
 */
export function fichiersPolices(module: unknown): TVirtualFileSystem {
  const candidats = estObjet(module) && estObjet(module.default) ? [module.default, module] : [module];
  for (const candidat of candidats) {
    if (tientPolice(candidat)) return candidat;
    if (!estObjet(candidat)) continue;
    const pdfMake = candidat.pdfMake;
    if (estObjet(pdfMake) && tientPolice(pdfMake.vfs)) return pdfMake.vfs;
    if (tientPolice(candidat.vfs)) return candidat.vfs;
  }
  return {};
}

/** Inter when the font file holds it, else Roboto; a missing face falls back to the regular one. */
export function tablePolices(vfs: TVirtualFileSystem): { famille: FamillePolice; polices: TFontDictionary } {
  const famille: FamillePolice = typeof vfs['Inter-Regular.ttf'] === 'string' ? 'Inter' : 'Roboto';
  const faces = FACES[famille];
  const present = (fichier: string) => (Object.hasOwn(vfs, fichier) ? fichier : faces.normal);
  return {
    famille,
    polices: {
      [famille]: {
        normal: faces.normal,
        bold: present(faces.bold),
        italics: present(faces.italics),
        bolditalics: present(faces.bolditalics),
      },
    },
  };
}

function bibliothequeDe(module: unknown): BibliothequePdf {
  const candidat = estObjet(module) && estObjet(module.default) ? module.default : module;
  if (!estObjet(candidat) || typeof candidat.createPdf !== 'function') {
    throw new Error('Moteur PDF introuvable dans le module chargé.');
  }
  return candidat as unknown as BibliothequePdf;
}

let chargement: Promise<MoteurPdf> | undefined;

export function chargerMoteurPdf(): Promise<MoteurPdf> {
  chargement ??= (async () => {
    const [moduleBibliotheque, modulePolices] = await Promise.all([
      import('pdfmake/build/pdfmake'),
      import('pdfmake/build/vfs_fonts'),
    ]);
    const bibliotheque = bibliothequeDe(moduleBibliotheque);
    const vfs = fichiersPolices(modulePolices);
    bibliotheque.addVirtualFileSystem?.(vfs);
    bibliotheque.vfs = vfs;
    const { famille, polices } = tablePolices(vfs);
    if (bibliotheque.setFonts) bibliotheque.setFonts(polices);
    else bibliotheque.fonts = polices;
    // Images travel inside the definition as data URLs; the engine never needs the network.
    bibliotheque.setUrlAccessPolicy?.(() => false);
    return { bibliotheque, famille };
  })().catch((erreur: unknown) => {
    // A failed load (a chunk that could not be fetched) is tried again on the next request.
    chargement = undefined;
    throw erreur;
  });
  return chargement;
}
