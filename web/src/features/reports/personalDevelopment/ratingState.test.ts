import { describe, expect, it } from 'vitest';
import {
  applyValue,
  changedReports,
  checkDaysPresent,
  checkTotalAttendance,
  payloadOf,
  ratingStateOf,
  sharedValue,
  type RatedReport,
} from './ratingState';

const full = {
  affectiveAreas: Object.fromEntries(
    [
      'attentiveness',
      'attitude',
      'cooperation',
      'honesty',
      'leadershipSkills',
      'neatness',
      'politeness',
      'punctuality',
      'respect',
      'verbalFluency',
    ].map((k) => [k, 3]),
  ),
  psychomotorSkills: Object.fromEntries(
    [
      'craftSkills',
      'dance',
      'drama',
      'drawing',
      'handwriting',
      'musicalSkills',
      'physicalFitness',
    ].map((k) => [k, 4]),
  ),
  cognitiveSkills: { problemSolving: 5, criticalThinking: 5, creativity: 5 },
};

describe('personal development ratings', () => {
  it.each([
    ['no report', null, 'none'],
    ['nothing rated', { id: 'r', affectiveAreas: { neatness: 0 } }, 'NOT_RATED'],
    ['one trait', { id: 'r', cognitiveSkills: { creativity: 2 } }, 'PARTLY_RATED'],
    ['all twenty', { id: 'r', ...full }, 'RATED'],
  ])('%s counts as its state', (_name, report, state) => {
    expect(ratingStateOf(report as RatedReport | null)).toBe(state);
  });

  it('shares a value only when every ticked report holds it, and gives one to all ticked', () => {
    const reports: RatedReport[] = [
      { id: 'a', affectiveAreas: { neatness: 2 } },
      { id: 'b', affectiveAreas: { neatness: 2 } },
      { id: 'c', affectiveAreas: { neatness: 5 } },
      { id: 'd', affectiveAreas: { neatness: 1 } },
    ];
    expect(sharedValue(reports.slice(0, 2), 'affectiveAreas', 'neatness')).toBe(2);
    expect(sharedValue(reports.slice(0, 3), 'affectiveAreas', 'neatness')).toBeNull();
    const next = applyValue(reports, new Set(['a', 'b', 'c']), 'affectiveAreas', 'neatness', 3);
    expect(next.map((r) => (r.affectiveAreas as { neatness: number }).neatness)).toEqual([
      3, 3, 3, 1,
    ]);
    const saved = new Map(reports.map((r) => [r.id, r]));
    expect(changedReports(saved, next).map((r) => r.id)).toEqual(['a', 'b', 'c']);
  });

  it('sends the edited fields without typenames', () => {
    const report = {
      id: 'a',
      __typename: 'TerminalReport',
      student: { id: 's', __typename: 'Student' },
      affectiveAreas: { neatness: 2, __typename: 'AffectiveAreas' },
      remarks: { behavioralNote: 'Kind', academicSummary: null, __typename: 'Remarks' },
    };
    const sent = payloadOf(report);
    expect(JSON.stringify(sent)).not.toContain('__typename');
    expect(sent).toMatchObject({ id: 'a', affectiveAreas: { neatness: 2 } });
    expect(sent).not.toHaveProperty('student');
  });

  it.each([
    [
      '35 in a long term',
      () => checkTotalAttendance(35, 69),
      "Total attendance can't be less than 40",
    ],
    ['40 in a long term', () => checkTotalAttendance(40, 69), null],
    [
      'above the school days',
      () => checkTotalAttendance(70, 69),
      "Total attendance can't be more than 69, the term's school days.",
    ],
    ['33 in a 33-day term', () => checkTotalAttendance(33, 33), null],
    [
      '0 in a 33-day term',
      () => checkTotalAttendance(0, 33),
      "Total attendance can't be less than 1",
    ],
    ['any total when the term’s dates are unknown', () => checkTotalAttendance(400, null), null],
    [
      'days present before a total',
      () => checkDaysPresent(10, null),
      'Enter total attendance first',
    ],
    ['negative days present', () => checkDaysPresent(-1, 60), "Days present can't be less than 0"],
    [
      '61 of 60',
      () => checkDaysPresent(61, 60),
      "Days present can't be more than the total attendance - 60 for this term",
    ],
    ['60 of 60', () => checkDaysPresent(60, 60), null],
  ])('attendance: %s', (_name, check, refusal) => {
    expect(check()?.text ?? null).toBe(refusal);
  });
});
