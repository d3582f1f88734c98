/**
 * Turning a chosen image file into the data URL kept in the organisation identity.
 *
 * The identity travels in every backup and in every snapshot sent to collaborators, so each
 * image is capped at 1 Mo: plenty for a logo, a scanned signature or a seal printed a few
 * centimetres wide. The format is decided from the file's first bytes, not from its name, so a
 * renamed document or an SVG (which could carry script) is refused.
 */

export const TAILLE_MAX_IMAGE = 1024 * 1024;

export type FormatImage = 'image/png' | 'image/jpeg' | 'image/webp';

export const TYPES_IMAGE_ACCEPTES = 'image/png,image/jpeg,image/webp';

export const MESSAGE_LECTURE_IMPOSSIBLE = 'Impossible de charger ce fichier image.';
export const MESSAGE_PAS_UNE_IMAGE =
  "Ce fichier n'est pas une image PNG, JPEG ou WebP. Choisissez une image dans l'un de ces formats.";

export type ResultatImportImage = { ok: true; dataUrl: string } | { ok: false; message: string };

/** "1,4 Mo" or "350 Ko", as people read file sizes. */
export function tailleLisible(octets: number): string {
  if (octets >= 1024 * 1024) {
    // Rounded up, so a file just over the limit never reads as "1 Mo".
    const dixiemes = Math.ceil((octets / (1024 * 1024)) * 10) / 10;
    return `${dixiemes.toLocaleString('fr-FR', { maximumFractionDigits: 1 })} Mo`;
  }
  return `${Math.max(1, Math.round(octets / 1024)).toLocaleString('fr-FR')} Ko`;
}

export function messageImageTropLourde(octets: number): string {
  return `Image trop volumineuse (${tailleLisible(octets)}). Choisissez une image de 1 Mo au plus, par exemple réduite ou recadrée.`;
}

/** The refusal for a file that may not even be read, or null when it may. */
export function refusAvantLecture(fichier: { type: string; size: number }): string | null {
  // An empty type (unknown extension) is let through: the content decides.
  if (fichier.type && !TYPES_IMAGE_ACCEPTES.split(',').includes(fichier.type.toLowerCase())) {
    return MESSAGE_PAS_UNE_IMAGE;
  }
  if (fichier.size > TAILLE_MAX_IMAGE) return messageImageTropLourde(fichier.size);
  if (fichier.size === 0) return MESSAGE_LECTURE_IMPOSSIBLE;
  return null;
}

/** The format announced by a file's first bytes (signatures of PNG, JPEG and WebP). */
export function formatSelonOctets(octets: Uint8Array): FormatImage | null {
  const commencePar = (attendus: number[], decalage = 0) => attendus.every((octet, i) => octets[decalage + i] === octet);
  if (commencePar([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return 'image/png';
  if (commencePar([0xff, 0xd8, 0xff])) return 'image/jpeg';
  if (commencePar([0x52, 0x49, 0x46, 0x46]) && commencePar([0x57, 0x45, 0x42, 0x50], 8)) return 'image/webp';
  return null;
}

/**
 * Checks a data URL produced by the file reader and rewrites its media type to the one the
 * content shows; null when it is not one of the accepted images.
 */
export function normaliserDataUrlImage(dataUrl: string): string | null {
  const separateur = ';base64,';
  const position = dataUrl.indexOf(separateur);
  if (!dataUrl.startsWith('data:') || position < 0) return null;
  const donnees = dataUrl.slice(position + separateur.length);
  let debut: Uint8Array;
  try {
    const binaire = atob(donnees.slice(0, 24));
    debut = Uint8Array.from(binaire, (c) => c.charCodeAt(0));
  } catch {
    return null;
  }
  const format = formatSelonOctets(debut);
  return format ? `data:${format};base64,${donnees}` : null;
}

function lireEnDataUrl(fichier: Blob): Promise<string | null> {
  return new Promise((resolve) => {
    const lecteur = new FileReader();
    lecteur.onload = () => resolve(typeof lecteur.result === 'string' ? lecteur.result : null);
    lecteur.onerror = () => resolve(null);
    lecteur.onabort = () => resolve(null);
    try {
      lecteur.readAsDataURL(fichier);
    } catch {
      resolve(null);
    }
  });
}

/** Reads a chosen file whole; a refusal carries the French message to show. */
export async function importerImage(fichier: File): Promise<ResultatImportImage> {
  const refus = refusAvantLecture(fichier);
  if (refus) return { ok: false, message: refus };
  const brute = await lireEnDataUrl(fichier);
  if (brute === null) return { ok: false, message: MESSAGE_LECTURE_IMPOSSIBLE };
  const dataUrl = normaliserDataUrlImage(brute);
  if (dataUrl === null) return { ok: false, message: MESSAGE_PAS_UNE_IMAGE };
  return { ok: true, dataUrl };
}
