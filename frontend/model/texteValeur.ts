/**
 * A stored value as text, for every screen and document that prints one. Records should hold
 * only texts, numbers and booleans, but one stored before values were checked may hold anything:
 * `String({"toString":0})` throws, and one such record would stop a whole list from drawing.
 * This never throws: an object or a list is shown as its JSON, and what has no text form as
 * nothing.
 */
export function texteValeur(valeur: unknown): string {
  switch (typeof valeur) {
    case 'string':
      return valeur;
    case 'number':
    case 'boolean':
    case 'bigint':
      return String(valeur);
    case 'object':
      if (valeur === null) return '';
      try {
        return JSON.stringify(valeur) ?? '';
      } catch {
        return '';
      }
    default:
      return '';
  }
}
