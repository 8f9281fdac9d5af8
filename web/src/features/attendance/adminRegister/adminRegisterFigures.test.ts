import { describe, expect, it } from 'vitest';
import { localDayKey } from '@tvh/common/dates/utcDays';
import {
  absenceNote,
  absencesIn30Days,
  recordsByStudent,
  savedText,
  stageRestPresent,
} from './adminRegisterFigures';

const NOW = new Date(2026, 2, 20, 10, 0);
const daysAgo = (n: number) =>
  `${localDayKey(new Date(NOW.getFullYear(), NOW.getMonth(), NOW.getDate() - n))}T00:00:00.000Z`;

describe("the administrator's student register", () => {
  it('notes three or more absences within 30 days, and not two or older ones', () => {
    const records = [
      ...[1, 5, 30].map((n, i) => ({
        id: `a${i}`,
        studentId: 'ann',
        date: daysAgo(n),
        status: 'ABSENT',
      })),
      ...[2, 3].map((n, i) => ({
        id: `b${i}`,
        student: { id: 'bo' },
        date: daysAgo(n),
        status: 'ABSENT',
      })),
      { id: 'b-old', studentId: 'bo', date: daysAgo(31), status: 'ABSENT' },
      { id: 'b-late', studentId: 'bo', date: daysAgo(4), status: 'LATE' },
    ];
    const counts = absencesIn30Days(records, NOW);
    expect(absenceNote(counts.get('ann'))).toBe(' · 3 absences in 30 days');
    expect(counts.get('bo')).toBe(2);
    expect(absenceNote(counts.get('bo'))).toBe('');
    expect(absenceNote(undefined)).toBe('');
  });

  it('stages present only for students with neither a record nor a staged mark', () => {
    const recorded = recordsByStudent([
      { id: 'r1', student: { id: 'has-record' }, status: 'LATE' },
    ]);
    const staged = stageRestPresent(
      ['has-record', 'staged-absent', 'untouched'],
      recorded,
      new Map([['staged-absent', 'ABSENT' as const]]),
    );
    expect([...staged]).toEqual([
      ['staged-absent', 'ABSENT'],
      ['untouched', 'PRESENT'],
    ]);
  });

  it.each([
    [1, 'Attendance saved for 1 student'],
    [3, 'Attendance saved for 3 students'],
  ])('confirms %i saved as "%s"', (n, text) => {
    expect(savedText(n)).toBe(text);
  });
});
