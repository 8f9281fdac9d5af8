import { describe, expect, it } from 'vitest';
import { titledAthlete } from './shownNames';

describe('athlete names', () => {
  it.each([
    [{ firstName: 'ngozi', lastName: 'okafor' }, 'Ngozi Okafor'],
    [{ firstName: 'TUNDE', lastName: 'BAKARE' }, 'Tunde Bakare'],
    [{ firstName: 'Ada', lastName: '' }, 'Ada'],
  ])('%j shows as %j', (athlete, shown) => {
    const titled = titledAthlete(athlete);
    expect(`${titled.firstName} ${titled.lastName}`.trim()).toBe(shown);
    expect(titled.name).toBe(shown);
  });
});
