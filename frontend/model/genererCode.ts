/**
 * Record codes such as "CER-2026-0427": prefix, four-digit year, then the last four digits of
 * the clock in epoch milliseconds. Codes are not checked for uniqueness: the digits come round
 * again every ten seconds, and a repeated code is stored like any other value.
 */

export function genererCode(prefixe: string, maintenant: Date = new Date()): string {
  const millisecondes = String(maintenant.getTime() % 10000).padStart(4, '0');
  return `${prefixe}-${maintenant.getFullYear()}-${millisecondes}`;
}
