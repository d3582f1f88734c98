import { describe, expect, it } from 'vitest';
import { BUDGET, CATALOGUE, CEREMONIES, DOT_LOGISTIQUE, INVITES, PRESTATAIRES } from '../../model/catalogue/catalogue';
import type { DefinitionModule } from '../../model/types';
import { ficheStockee, fichesExemples } from '../../testing/fichesExemples';
import { champsReferences, idListeSuggestions, suggestionsReference } from './suggestionsReference';

describe('reference fields', () => {
  it.each<[DefinitionModule, string[]]>([
    [CEREMONIES, []],
    [INVITES, ['code_ceremonie']],
    [PRESTATAIRES, ['code_ceremonie']],
    [DOT_LOGISTIQUE, ['code_ceremonie']],
    [BUDGET, ['code_ceremonie']],
  ])('module %#: %j', (definition, cles) => {
    expect(champsReferences(definition).map((c) => c.cle)).toEqual(cles);
  });

  it('every reference of the catalogue points to the ceremonies', () => {
    const tables = CATALOGUE.flatMap(champsReferences).map((c) => c.reference);
    expect(new Set(tables)).toEqual(new Set(['ceremonies_mariage']));
  });
});

describe('suggestions', () => {
  it('the ceremony samples offer their codes, one per record, in the order held', () => {
    expect(suggestionsReference(fichesExemples(CEREMONIES))).toEqual(['QZV-2026-001', 'QZV-2026-002', 'QZV-2026-003']);
  });

  it('every sample of the other modules points to a suggested code', () => {
    const codes = new Set(suggestionsReference(fichesExemples(CEREMONIES)));
    for (const definition of [INVITES, PRESTATAIRES, DOT_LOGISTIQUE, BUDGET]) {
      for (const exemple of definition.exemples) expect(codes.has(String(exemple['code_ceremonie']))).toBe(true);
    }
  });

  it.each([
    ['a trimmed code', { code_ceremonie: '  CER-2026-0042 ' }, 'CER-2026-0042'],
    ['no code: the record id', { code_ceremonie: '', intitule_etape: 'Dot' }, 'id-7'],
  ])('%s', (_cas, valeurs, attendu) => {
    expect(suggestionsReference([ficheStockee(CEREMONIES, valeurs, { id: 'id-7' })])).toEqual([attendu]);
  });

  it('no record, no suggestion', () => {
    expect(suggestionsReference([])).toEqual([]);
  });
});

describe('suggestion list id', () => {
  const champ = INVITES.champs.find((c) => c.cle === 'code_ceremonie')!;
  const sansReference = INVITES.champs.find((c) => c.cle === 'nom_invite')!;

  it.each([
    ['records to offer', champ, fichesExemples(CEREMONIES), 'dl-module2-code_ceremonie'],
    ['no record', champ, [], null],
    ['a field without reference', sansReference, fichesExemples(CEREMONIES), null],
  ])('%s', (_cas, c, fiches, attendu) => {
    expect(idListeSuggestions(INVITES, c, fiches)).toBe(attendu);
  });
});
