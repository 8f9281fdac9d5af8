import { describe, expect, it } from 'vitest';
import type { IdCard } from '@/ui/idCards';
import { classOptions, matchesStaff, matchesStudent } from './cardFilters';
import { gateMatches } from './gateSearch';

describe('card page filters', () => {
  it('offers the classes present in the cards, sorted by label', () => {
    const cards = [
      { id: '1', classSection: 'b', classLabel: 'SS 12 A' },
      { id: '2', classSection: 'a', classLabel: 'SS 3 B' },
      { id: '3', classSection: 'a', classLabel: 'SS 3 B' },
      { id: '4', classSection: 'c', classLabel: '' },
    ] as IdCard[];
    expect(classOptions(cards)).toEqual([
      ['c', 'Class'],
      ['a', 'SS 3 B'],
      ['b', 'SS 12 A'],
    ]);
  });

  it('finds students by name or id and staff by every typed word', () => {
    const student = { id: '1', firstName: 'Ada', lastName: 'Obi', studentId: 'JSS/9' } as IdCard;
    expect(matchesStudent(student, 'jss/')).toBe(true);
    expect(matchesStudent(student, 'eze')).toBe(false);
    const staff = {
      kind: 'staff',
      id: 't',
      title: 'Dr',
      firstName: 'Musa',
      lastName: 'Bello',
      roleLabel: 'Teacher',
      departmentLabel: 'Sciences',
    } as IdCard;
    expect(matchesStaff(staff, 'dr scien')).toBe(true);
    expect(matchesStaff(staff, 'dr arts')).toBe(false);
  });

  it('matches gate staff when every word is in "<first> <last>"', () => {
    const staff = [
      { id: '1', firstName: 'Musa', lastName: 'Bello' },
      { id: '2', firstName: 'Bello', lastName: 'Ade' },
    ];
    expect(gateMatches(staff, 'Bel Mus').map((s) => s.id)).toEqual(['1']);
    expect(gateMatches(staff, 'bello').map((s) => s.id)).toEqual(['1', '2']);
  });
});
