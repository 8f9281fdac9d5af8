import { describe, expect, it } from 'vitest';
import { titledAthlete } from './shownNames';

describe('athlete names', () => {
  it.each([
    [{ firstName: 'ngozi', lastName: 'okafor', name: 'ngozi okafor' }, 'Ngozi Okafor'],
    [{ firstName: 'TUNDE', lastName: 'BAKARE', name: 'TUNDE BAKARE' }, 'Tunde Bakare'],
    [{ firstName: 'Ada', lastName: '', name: 'Ada' }, 'Ada'],
  ])('%j shows as %j', (athlete, shown) => {
    const titled = titledAthlete(athlete);
    expect(`${titled.firstName} ${titled.lastName}`.trim()).toBe(shown);
    expect(titled.name).toBe(shown);
  });
});
