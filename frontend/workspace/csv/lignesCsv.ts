/**
 * Reading a CSV text the way spreadsheets write it: lines end with LF or CR LF, blank lines are
 * dropped wherever they stand, cells are separated by ";" or ",", and a double quote opens a
 * quoted part only at the start of a cell ("" inside it is one quote). A quote anywhere else is
 * text: a screen size written 55" stays 55", and it does not join the lines that follow.
 *
 * A quoted cell may hold a line break: our own export writes long texts that way, and cutting
 * such a line in two would truncate the record and add a bogus one. So a line break inside
 * quotes stays in the cell. A file whose quotes never close is read line by line instead, so
 * that one stray quote cannot swallow the rest of the file into a single cell.
 */

/** ";" when the header line holds one anywhere, else ",". */
export function separateurCsv(entete: string): ';' | ',' {
  return entete.includes(';') ? ';' : ',';
}

/** Where a walk through a line stands: inside a quoted part or not, and whether the cell has text yet. */
interface Etat {
  entreGuillemets: boolean;
  celluleEntamee: boolean;
}

/**
 * Walks one physical line from `etat` and gives the state at its end. `ajouter` receives each
 * character of a cell's value, `finir` each end of cell.
 */
function parcourir(
  ligne: string,
  separateur: string,
  etat: Etat,
  ajouter: (caractere: string) => void = () => undefined,
  finir: () => void = () => undefined,
): Etat {
  let { entreGuillemets, celluleEntamee } = etat;
  for (let i = 0; i < ligne.length; i += 1) {
    const caractere = ligne[i]!;
    if (entreGuillemets) {
      if (caractere === '"' && ligne[i + 1] === '"') {
        ajouter('"');
        i += 1;
      } else if (caractere === '"') entreGuillemets = false;
      else ajouter(caractere);
    } else if (caractere === separateur) {
      finir();
      celluleEntamee = false;
    } else if (caractere === '"' && !celluleEntamee) {
      entreGuillemets = true;
      celluleEntamee = true;
    } else {
      ajouter(caractere);
      // White space before an opening quote does not start the cell: it is trimmed away.
      if (caractere.trim() !== '') celluleEntamee = true;
    }
  }
  return { entreGuillemets, celluleEntamee };
}

/**
 * The text's lines, without the byte order mark, the line ends or the blank lines. The separator
 * tells where cells start; by default it is read from the first non-blank line, the header.
 */
export function lignesCsv(texte: string, separateur?: string): string[] {
  const sansBom = texte.startsWith('\uFEFF') ? texte.slice(1) : texte;
  // A CR is a line end only before an LF and outside quotes; inside quotes it stays in the cell.
  const physiques = sansBom.split('\n');
  const sep = separateur ?? separateurCsv(physiques.find((ligne) => ligne.trim() !== '') ?? '');
  const lignes: string[] = [];
  let enAttente: string[] = [];
  let etat: Etat = { entreGuillemets: false, celluleEntamee: false };
  for (const ligne of physiques) {
    enAttente.push(ligne);
    etat = parcourir(ligne, sep, etat);
    if (!etat.entreGuillemets) {
      lignes.push(enAttente.join('\n'));
      enAttente = [];
      etat = { entreGuillemets: false, celluleEntamee: false };
    }
  }
  // Quotes left open up to the end of the file: those lines are read one by one.
  lignes.push(...enAttente);
  return lignes.map((ligne) => (ligne.endsWith('\r') ? ligne.slice(0, -1) : ligne)).filter((ligne) => ligne.trim() !== '');
}

/** The cells of one line, each trimmed of surrounding white space. */
export function decouperLigneCsv(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let cellule = '';
  parcourir(
    ligne,
    separateur,
    { entreGuillemets: false, celluleEntamee: false },
    (caractere) => (cellule += caractere),
    () => {
      cellules.push(cellule.trim());
      cellule = '';
    },
  );
  cellules.push(cellule.trim());
  return cellules;
}

/** Every non-blank line of the text cut into its cells, the header first. */
export function cellulesCsv(texte: string): string[][] {
  const lignes = lignesCsv(texte);
  const separateur = separateurCsv(lignes[0] ?? '');
  return lignes.map((ligne) => decouperLigneCsv(ligne, separateur));
}
