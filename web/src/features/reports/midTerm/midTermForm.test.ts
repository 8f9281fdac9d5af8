import { describe, expect, it } from 'vitest';
import { midTermContentOf, midTermFormOf, midTermFormProblem } from './midTermForm';
import { readReport } from '../weekly/weeklyReportRecord';

const stored = readReport({
  id: 'r1',
  status: 'SUBMITTED',
  academicProgress: JSON.stringify([
    {
      subject: { id: 'maths' },
      subjectName: 'Mathematics',
      cumulativeAverage: 64.4,
      performance: 'GOOD',
      homework: { totalAssigned: 4, totalSubmitted: 3, averageScore: 71, quality: 'GOOD' },
      cass: [{ cass: { id: 'test1' }, score: 15, weight: 20 }],
      classComparison: { classAverage: 61, rank: 4, classSize: 32 },
    },
  ]),
  behavioralNotes: JSON.stringify({
    attendance: { totalDaysPresent: 40, totalSchoolDays: 45, attendanceRate: 89 },
    conduct: 'EXEMPLARY',
  }),
  recommendations: ['Read more'],
});

describe('the mid-term editor form', () => {
  it('reads a stored report, starting as submitted when it is', () => {
    const form = midTermFormOf(stored);
    expect(form.status).toBe('SUBMITTED');
    expect(form.subjects[0]).toMatchObject({
      line: 'Mathematics · 64% · 4 of 32',
      hwAssigned: '4',
      hwQuality: 'GOOD',
    });
    expect(form.attendance).toMatchObject({ totalDaysPresent: '40', totalDaysAbsent: '0' });
    expect(form.points).toBe('100');
    expect(midTermFormOf(null).status).toBe('DRAFT');
  });

  const problems: [string, (f: ReturnType<typeof midTermFormOf>) => void, string | null][] = [
    ['as read', () => undefined, null],
    ['a fractional day', (f) => (f.attendance.totalDaysAbsent = '1.5'), 'Days Absent must'],
    ['negative days', (f) => (f.attendance.totalSchoolDays = '-1'), 'Total School Days must'],
    ['points over 100', (f) => (f.points = '101'), 'Behavioral Points must'],
    ['bad homework', (f) => (f.subjects[0].hwSubmitted = 'x'), 'Mathematics: homework'],
  ];
  it.each(problems)('finds the problem of %s', (_what, change, expected) => {
    const form = midTermFormOf(stored);
    change(form);
    const problem = midTermFormProblem(form);
    if (expected === null) expect(problem).toBeNull();
    else expect(problem).toMatch(expected);
  });

  it('keeps every figure the form does not show when it turns back into content', () => {
    const form = midTermFormOf(stored);
    form.subjects[0].performance = 'EXCELLENT';
    form.subjects[0].hwSubmitted = '4';
    form.attendance.totalDaysAbsent = '2';
    form.attendance.totalDaysPresent = '36';
    const content = midTermContentOf(stored, form);
    expect(content.academicProgress).toEqual([
      expect.objectContaining({
        performance: 'EXCELLENT',
        cumulativeAverage: 64.4,
        cass: [{ cass: { id: 'test1' }, score: 15, weight: 20 }],
        homework: {
          totalAssigned: 4,
          totalSubmitted: 4,
          averageScore: 71,
          quality: 'GOOD',
        },
      }),
    ]);
    expect(content.behavioralNotes).toMatchObject({
      conduct: 'EXEMPLARY',
      attendance: {
        totalDaysPresent: 36,
        totalDaysAbsent: 2,
        totalSchoolDays: 45,
        attendanceRate: 80,
      },
    });
    expect(content.recommendations).toEqual(['Read more']);
  });
});
