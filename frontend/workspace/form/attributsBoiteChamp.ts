/**
 * The attributes of a field box: the classes and data attributes the style sheet and the phone
 * pairing read, and the `--vontar-ratio` variable that gives the box its share of the row. One
 * function for the record form, the quick-create dialog and the date picker, so that the three
 * boxes cannot drift apart.
 */

/** What the layout says about a field (an `EntreeAgencementFormulaire`); the date picker may be given none of it. */
export interface PlaceBoite {
  pourcentage?: number;
  profil?: string;
  ligneIndex?: number;
  colonneTelephone?: string;
}

export interface AttributsBoiteChamp {
  className: string;
  'data-champ': string | undefined;
  'data-ratio-pct': number | undefined;
  'data-profil-largeur': string | undefined;
  'data-ligne-form': number | undefined;
  'data-mob-col': string;
  style: { '--vontar-ratio': number } | undefined;
}

/** A date box always has a share, even outside a laid-out form. */
const DEFAUTS_DATE = { pourcentage: 25, profil: 'modere', ligneIndex: 0 } as const;

export function attributsBoiteChamp(
  cle: string | undefined,
  place: PlaceBoite | undefined,
  options: { court: boolean; date?: boolean },
): AttributsBoiteChamp {
  const date = options.date === true;
  const pourcentage = place?.pourcentage ?? (date ? DEFAUTS_DATE.pourcentage : undefined);
  const profil = place?.profil ?? (date ? DEFAUTS_DATE.profil : undefined);
  const classes = ['vontar-field'];
  // A date is short by nature, whatever its definition says.
  if (options.court || date) classes.push('court');
  if (profil === 'compact') classes.push('vontar-field-compact');
  if (date) classes.push('vontar-date');
  return {
    className: classes.join(' '),
    'data-champ': cle,
    'data-ratio-pct': pourcentage,
    'data-profil-largeur': profil,
    'data-ligne-form': place?.ligneIndex ?? (date ? DEFAUTS_DATE.ligneIndex : undefined),
    'data-mob-col': place?.colonneTelephone ?? 'full',
    style: pourcentage !== undefined ? { '--vontar-ratio': pourcentage } : undefined,
  };
}
