/** The join link of an invitation on a given server address. */
export function lienInvitation(urlBase: string, code: string): string {
  return `${urlBase.replace(/\/+$/, '')}/rejoindre-equipe?invite=${code}`;
}
