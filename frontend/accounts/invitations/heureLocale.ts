/** A moment as local wall-clock time, two digits per part: "14:05" or, with seconds, "14:05:09". */
export function heureLocale(moment: Date | number, avecSecondes = false): string {
  const date = typeof moment === 'number' ? new Date(moment) : moment;
  const parties = [date.getHours(), date.getMinutes(), ...(avecSecondes ? [date.getSeconds()] : [])];
  return parties.map((n) => String(n).padStart(2, '0')).join(':');
}
