import { describe, expect, it } from 'vitest';
import { offlineDraftOf } from '../weekly/classDraft';
import { classWeekOf } from '../weekly/classWeek';
import { offlineMidTermDraft } from '../midTerm/midTermRecord';
import { isTypedDraft, replaceDraftQuestion } from './typedDraft';

type Loose = Record<string, unknown>;

const owner = { studentId: 's1', classId: 'c1', teacherId: 't1', termId: 'tm1', schoolId: 'sc1' };
const NOW = '2026-10-07T10:00:00.000Z';
const weekly = offlineDraftOf(owner, classWeekOf(new Date(2026, 9, 7)), NOW) as Loose;
const midTerm = offlineMidTermDraft(owner, NOW);

const withNotes = (base: Loose, notes: Loose) => ({
  ...base,
  behavioralNotes: { ...(base.behavioralNotes as Loose), ...notes },
});
const withAttendance = (base: Loose, figures: Loose) => {
  const notes = base.behavioralNotes as Loose;
  return withNotes(base, { attendance: { ...(notes.attendance as Loose), ...figures } });
};

describe('a typed draft', () => {
  const cases: [string, Loose | null, boolean][] = [
    ['no report', null, false],
    ['the empty weekly draft', weekly, false],
    ['the empty mid-term draft', midTerm, false],
    ['a weekly draft with days present', withAttendance(weekly, { daysPresent: 4 }), true],
    [
      'a mid-term draft with 38/2/40',
      withAttendance(midTerm, { totalDaysPresent: 38, totalDaysAbsent: 2, totalSchoolDays: 40 }),
      true,
    ],
    [
      'a draft with only the school days set',
      withAttendance(midTerm, { totalSchoolDays: 40 }),
      false,
    ],
    ['a draft with a comment', { ...weekly, teacherComments: 'Settled in.' }, true],
    ['a draft with a blank comment', { ...weekly, teacherComments: '   ' }, false],
    ['a draft with a strength', { ...weekly, strengths: ['Reading'] }, true],
    ['a draft with a recommendation', { ...midTerm, recommendations: ['Read daily'] }, true],
    ['a draft with an overall performance', { ...weekly, overallPerformance: 'GOOD' }, true],
    ['a draft with behaviour notes', withNotes(weekly, { notes: 'Calm.' }), true],
    ['a draft with another conduct', withNotes(weekly, { conduct: 'EXCELLENT' }), true],
    ['a draft with other points', withNotes(weekly, { behavioralPoints: 80 }), true],
    [
      'a draft with a subject comment',
      { ...weekly, academicProgress: [{ subjectName: 'Maths', manualComment: 'Neat work' }] },
      true,
    ],
    [
      'a draft with homework counted',
      { ...weekly, academicProgress: [{ subjectName: 'Maths', homework: { totalAssigned: 3 } }] },
      true,
    ],
    [
      'stored columns as JSON text',
      { ...weekly, behavioralNotes: JSON.stringify({ attendance: { daysPresent: 2 } }) },
      true,
    ],
    [
      'an auto-generated report',
      { ...withAttendance(weekly, { daysPresent: 4 }), status: 'AUTO_GENERATED' },
      false,
    ],
    ['a submitted report', { ...weekly, teacherComments: 'Done.', status: 'SUBMITTED' }, false],
  ];
  it.each(cases.map(([name, report, typed]) => [name, typed, report] as const))(
    '%s: typed %s',
    (_name, typed, report) => {
      expect(isTypedDraft(report)).toBe(typed);
    },
  );

  it('names the student in the question', () => {
    expect(replaceDraftQuestion('Amina')).toBe(
      "Replace Amina's draft with a generated report? What you typed will be lost.",
    );
  });
});
