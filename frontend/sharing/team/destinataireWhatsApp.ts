/**
 * Who the invitation goes to on WhatsApp: the collaborator's number, or the support line when
 * there is none. The creation form starts the number field with the country's dialling code,
 * so a field left at that code alone holds no number either: wa.me would open a dead chat.
 */
import { APPLICATION } from '../../model/application';

const chiffres = (texte: string) => texte.replace(/\D/g, '');

export function destinataireWhatsApp(telephone: string | undefined, prefixeTelephone: string): string {
  const numero = (telephone ?? '').trim();
  const sansNumero = !chiffres(numero) || chiffres(numero) === chiffres(prefixeTelephone);
  return sansNumero ? APPLICATION.assistanceWhatsApp : numero;
}
