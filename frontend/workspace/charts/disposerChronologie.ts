/**
 * Where each ceremony of the timeline goes: one row per ceremony (its name and date above a
 * line), a mark at its date on a time axis shared by every row, and a vertical "today" line.
 * The axis spans the ceremonies and today, with a margin so no mark sits on an edge. Names are
 * written from the left edge, whatever the date, so that none runs out of the drawing.
 */
import type { Chronologie } from './chronologieCeremonies';
import { couperTexte } from './couperTexte';

const HAUT_LIGNE = 34;
const HAUT_AXE = 20;
const MARGE = 16;

export interface EtapePlacee {
  x: number;
  yLibelle: number;
  yMarque: number;
  libelle: string;
  date: string;
  enRetard: boolean;
  /** "JJ/MM/AAAA · name", cut to the drawing's width. */
  texte: string;
}

export interface DispositionChronologie {
  largeur: number;
  hauteur: number;
  etapes: EtapePlacee[];
  xAujourdhui: number;
  /** Month starts along the axis, at most six, as "MM/AAAA". */
  reperes: { x: number; libelle: string }[];
  yAxe: number;
}

function moisDe(jour: number): { annee: number; mois: number } {
  const date = new Date(jour * 86_400_000);
  return { annee: date.getUTCFullYear(), mois: date.getUTCMonth() };
}

export function disposerChronologie(chrono: Chronologie, aujourdhui: number, largeur = 640): DispositionChronologie {
  const jours = [aujourdhui, ...chrono.etapes.map((e) => e.jour)];
  const debut = Math.min(...jours);
  const fin = Math.max(...jours);
  // A single day (one ceremony today, or none) still gets a span, centred on it.
  const etendue = Math.max(fin - debut, 1);
  const marge = Math.max(1, Math.round(etendue * 0.04));
  const de = debut - marge;
  const a = fin + marge;
  const xDe = (jour: number) => MARGE + ((jour - de) / (a - de)) * (largeur - 2 * MARGE);

  const etapes = chrono.etapes.map((etape, i) => ({
    x: xDe(etape.jour),
    yLibelle: i * HAUT_LIGNE + 12,
    yMarque: i * HAUT_LIGNE + 24,
    libelle: etape.libelle,
    date: etape.date,
    enRetard: etape.enRetard,
    texte: couperTexte(`${etape.date} · ${etape.libelle}${etape.enRetard ? ' (en retard)' : ''}`, largeur - 8),
  }));
  const yAxe = Math.max(1, chrono.etapes.length) * HAUT_LIGNE;

  // Month starts inside the span; every k-th one so that at most six are written.
  const premier = moisDe(de);
  const debutsMois: number[] = [];
  for (let m = 0; ; m += 1) {
    const jour = Math.round(Date.UTC(premier.annee, premier.mois + m, 1) / 86_400_000);
    if (jour > a) break;
    if (jour >= de) debutsMois.push(jour);
  }
  // About 64 units per written month, and never more than six.
  const places = Math.max(2, Math.min(6, Math.floor((largeur - 2 * MARGE) / 64)));
  const pas = Math.max(1, Math.ceil(debutsMois.length / places));
  const reperes = debutsMois
    .filter((_, i) => i % pas === 0)
    .map((jour) => {
      const { annee, mois } = moisDe(jour);
      return { x: xDe(jour), libelle: `${String(mois + 1).padStart(2, '0')}/${annee}` };
    });
  return { largeur, hauteur: yAxe + HAUT_AXE, etapes, xAujourdhui: xDe(aujourdhui), reperes, yAxe };
}
