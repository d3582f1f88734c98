/**
 * The name this device signs its sync packages with: "QZV-" and eight upper-case hex digits,
 * drawn once and kept in `meta`, so every package of one device carries the same name.
 */
import { APPLICATION } from '../../model/application';
import { base } from '../../store/base';
import { nouvelUuid } from '../../store/nouvelUuid';

export const CLE_APPAREIL = 'appareil_emetteur';

export function appareilEmetteur(): Promise<string> {
  return base.transaction('rw', base.meta, async () => {
    const stocke = (await base.meta.get(CLE_APPAREIL))?.valeur;
    if (typeof stocke === 'string' && stocke !== '') return stocke;
    const nom = `${APPLICATION.prefixe}-${nouvelUuid().slice(0, 8).toUpperCase()}`;
    await base.meta.put({ cle: CLE_APPAREIL, valeur: nom });
    return nom;
  });
}
