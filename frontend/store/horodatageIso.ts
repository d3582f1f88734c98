/** Timestamps of records, tombstones and journal entries: ISO 8601 UTC with milliseconds. */
export function horodatageIso(date: Date = new Date()): string {
  return date.toISOString();
}
