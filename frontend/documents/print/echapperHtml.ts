/** Text made inert inside HTML content and double-quoted attribute values. */
const ENTITES: Readonly<Record<string, string>> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

export function echapperHtml(texte: string): string {
  return texte.replace(/[&<>"]/g, (caractere) => ENTITES[caractere] ?? caractere);
}
