import { describe, expect, it } from 'vitest';
import { horodatageAffiche, messageVerification } from './horodatageAffiche';

describe('journal screen texts', () => {
  it('shows the UTC time without T nor milliseconds', () => {
    expect(horodatageAffiche('2026-11-20T09:15:02.123Z')).toBe('2026-11-20 09:15:02');
  });
  it.each([
    [{ intact: true, total: 12 }, 'Chaîne SHA-256 intacte (12 entrées).'],
    [{ intact: false, total: 12, anomalieIndex: 3 }, "Anomalie détectée à l'index 3."],
  ])('%j → %s', (resultat, texte) => {
    expect(messageVerification(resultat)).toBe(texte);
  });
});
