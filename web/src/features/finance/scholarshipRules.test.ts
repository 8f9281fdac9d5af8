import { describe, expect, it } from 'vitest';
import {
  filterScholarships,
  isExpired,
  scholarshipInput,
  type ScholarshipDraft,
  type ScholarshipRow,
} from './scholarshipRules';

const NOW = new Date('2026-03-01T12:00:00Z');

const draft = (patch: Partial<ScholarshipDraft> = {}): ScholarshipDraft => ({
  studentId: 's1',
  name: 'Merit',
  type: 'FULL',
  amount: '5000',
  sponsor: '',
  eligibilityCriteria: '',
  description: '',
  awardedDate: '',
  expirationDate: '',
  ...patch,
});

describe('scholarships', () => {
  it.each([
    [{ studentId: null, name: '', amount: '0' }, true, 'Select a student.'],
    [{ studentId: null, name: '', amount: '0' }, false, 'Enter a scholarship name.'],
    [{ name: '  ' }, true, 'Enter a scholarship name.'],
    [{ amount: '0' }, true, 'Enter a valid amount greater than zero.'],
    [{ amount: 'abc' }, true, 'Enter a valid amount greater than zero.'],
  ])('%j (award: %s) stops with "%s"', (patch, awarding, error) => {
    expect(scholarshipInput(draft(patch), awarding)).toEqual({ error });
  });

  it('trims texts and leaves out empty optional values', () => {
    expect(
      scholarshipInput(
        draft({ name: ' Merit ', sponsor: ' Alumni ', expirationDate: '2026-07-31' }),
        true,
      ),
    ).toEqual({
      input: {
        student: 's1',
        name: 'Merit',
        type: 'FULL',
        amount: 5000,
        sponsor: 'Alumni',
        expirationDate: '2026-07-31T00:00:00.000Z',
      },
    });
  });

  it.each([
    [{ status: 'ACTIVE', expirationDate: '2026-02-01T00:00:00.000Z' }, true],
    [{ status: null, expirationDate: '2026-02-01T00:00:00.000Z' }, true],
    [{ status: 'REVOKED', expirationDate: '2026-02-01T00:00:00.000Z' }, false],
    [{ status: 'ACTIVE', expirationDate: '2026-04-01T00:00:00.000Z' }, false],
    [{ status: 'ACTIVE', expirationDate: null }, false],
  ])('%j is expired: %s', (row, expired) => {
    expect(isExpired({ id: 'x', ...row }, NOW)).toBe(expired);
  });

  it('filters by name, status (missing counts as active) and type', () => {
    const rows: ScholarshipRow[] = [
      {
        id: 'a',
        name: 'Merit',
        type: 'FULL',
        status: null,
        student: { firstName: 'Ada', lastName: 'Obi' },
      },
      {
        id: 'b',
        name: 'Sports',
        type: 'PARTIAL',
        status: 'REVOKED',
        student: { firstName: 'Bola', lastName: 'Ade' },
      },
    ];
    const ids = (r: ScholarshipRow[]) => r.map((s) => s.id);
    expect(ids(filterScholarships(rows, 'ada obi', 'ALL', 'ANY'))).toEqual(['a']);
    expect(ids(filterScholarships(rows, 'SPORT', 'ALL', 'ANY'))).toEqual(['b']);
    expect(ids(filterScholarships(rows, '', 'ACTIVE', 'ANY'))).toEqual(['a']);
    expect(ids(filterScholarships(rows, '', 'REVOKED', 'ANY'))).toEqual(['b']);
    expect(ids(filterScholarships(rows, '', 'ALL', 'PARTIAL'))).toEqual(['b']);
  });
});
