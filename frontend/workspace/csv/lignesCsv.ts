/**
 * Reading a CSV text the way spreadsheets write it: lines end with LF or CR LF, blank lines are
 * dropped wherever they stand, cells are separated by ";" or ",", and a double quote opens a
 * quoted part wherever it stands in a cell ("" inside it is one quote).
 *
 * A quoted cell may hold a line break: our own export writes long texts that way, and cutting
 * such a line in two would truncate the record and add a bogus one. So a line break inside
 * quotes stays in the cell. A file whose quotes never close is read line by line instead, so
 * that one stray quote cannot swallow the rest of the file into a single cell.
 */

/** The text's lines, without the byte order mark, the line ends or the blank lines. */
export function lignesCsv(texte: string): string[] {
  const sansBom = texte.startsWith('\uFEFF') ? texte.slice(1) : texte;
  // A CR is a line end only before an LF and outside quotes; inside quotes it stays in the cell.
  const physiques = sansBom.split('\n');
  const lignes: string[] = [];
  let enAttente: string[] = [];
  let ouvert = false;
  for (const ligne of physiques) {
    enAttente.push(ligne);
    // Each quote flips the inside-quotes state, a doubled quote twice: parity is enough.
    if (nombreGuillemets(ligne) % 2 === 1) ouvert = !ouvert;
    if (!ouvert) {
      lignes.push(enAttente.join('\n'));
      enAttente = [];
    }
  }
  // Quotes left open up to the end of the file: those lines are read one by one.
  lignes.push(...enAttente);
  return lignes.map((ligne) => (ligne.endsWith('\r') ? ligne.slice(0, -1) : ligne)).filter((ligne) => ligne.trim() !== '');
}

function nombreGuillemets(ligne: string): number {
  let nombre = 0;
  for (let i = ligne.indexOf('"'); i !== -1; i = ligne.indexOf('"', i + 1)) nombre += 1;
  return nombre;
}

/** ";" when the header line holds one anywhere, else ",". */
export function separateurCsv(entete: string): ';' | ',' {
  return entete.includes(';') ? ';' : ',';
}

/** The cells of one line, each trimmed of surrounding white space. */
export function decouperLigneCsv(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let cellule = '';
  let entreGuillemets = false;
  for (let i = 0; i < ligne.length; i += 1) {
    const caractere = ligne[i];
    if (entreGuillemets) {
      if (caractere === '"' && ligne[i + 1] === '"') {
        cellule += '"';
        i += 1;
      } else if (caractere === '"') entreGuillemets = false;
      else cellule += caractere;
    } else if (caractere === '"') entreGuillemets = true;
    else if (caractere === separateur) {
      cellules.push(cellule.trim());
      cellule = '';
    } else cellule += caractere;
  }
  cellules.push(cellule.trim());
  return cellules;
}
