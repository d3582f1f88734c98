/**
 * The CSV worker: reads the chosen file as UTF-8 and cuts it into lines and cells beside the
 * page, which then only turns each batch of lines into records and writes them.
 */
import { servirTravailleur } from '../../host/travailleur';
import { cellulesCsv } from './lignesCsv';

servirTravailleur<Blob, string[][]>(async (fichier) => ({ resultat: cellulesCsv(await fichier.text()) }));
