import { describe, expect, it } from 'vitest';
import {
  attendanceText,
  engagementText,
  focusLines,
  gradesText,
  riskFacts,
  scoreBar,
  subjectSummaries,
  subjectsToShow,
  type RiskIncident,
  type RiskStats,
  type SubjectTrend,
} from './riskDetails';

const NOW = Date.parse('2026-03-20T12:00:00Z');
const daysAgo = (n: number) => new Date(NOW - n * 86_400_000).toISOString();
const WEIGHTS = {
  attendanceWeight: 30,
  gradeWeight: 30,
  disciplinaryWeight: 20,
  engagementWeight: 20,
};

const subject = (name: string, ...averages: (number | null)[]): SubjectTrend => ({
  subject: { name },
  trends: averages.map((average, termIndex) => ({ termIndex, average })),
});

function facts(over: {
  stats?: RiskStats | null;
  trends?: SubjectTrend[];
  records?: RiskIncident[];
  lastActive?: string | null | undefined;
  currentTermIndex?: number | null;
}) {
  return riskFacts({
    stats: over.stats ?? null,
    trends: over.trends ?? [],
    currentTermIndex: over.currentTermIndex ?? 1,
    records: over.records ?? [],
    engagement: over.lastActive === undefined ? null : { lastActiveDay: over.lastActive },
    now: NOW,
  });
}

const marks = (present: number, absent: number, late: number, percentage: number) => ({
  attendancePresent: present,
  attendanceAbsent: absent,
  attendanceLate: late,
  attendancePercentage: percentage,
});

describe('where to focus', () => {
  it.each([
    {
      name: 'good attendance but often late: only the punctuality line',
      input: { stats: marks(20, 1, 4, 92) },
      lines: ['Late 4 times this term — punctuality needs attention.'],
    },
    {
      name: 'poor attendance, its absences and late marks',
      input: { stats: marks(7, 2, 1, 80) },
      lines: [
        "Attendance is 80% this term (2 absences, 1 late). Follow up with the student and parents on why they're missing school.",
      ],
    },
    {
      name: 'one absence, no late marks',
      input: { stats: marks(5, 1, 0, 83.33) },
      lines: [
        "Attendance is 83.3% this term (1 absence). Follow up with the student and parents on why they're missing school.",
      ],
    },
    {
      name: 'five falling subjects: the three largest drops',
      input: {
        trends: [
          subject('Maths', 80, 74),
          subject('English', 80, 60),
          subject('Biology', 90, 70.5),
          subject('Physics', 70, 62),
          subject('Civics', 75, 64),
        ],
      },
      lines: [
        'Falling grades in English (-20 pts), Biology (-19.5 pts), Civics (-11 pts). Check in with those subject teachers.',
      ],
    },
    {
      name: 'a weak subject',
      input: { trends: [subject('Chemistry', null, 41.5), subject('Art', 60, 62)] },
      lines: ['Below 50% in Chemistry (41.5%). Consider extra lessons or revision support.'],
    },
    {
      name: 'recent incidents, the newest category in words; an old one not counted',
      input: {
        records: [
          { date: daysAgo(40), category: 'CONDUCT' },
          { date: daysAgo(3), category: 'ACADEMIC_INTEGRITY' },
          { date: daysAgo(95), category: 'BULLYING' },
          { date: daysAgo(2), category: 'BULLYING', _deleted: 1 },
        ],
      },
      lines: [
        '2 disciplinary incidents in the last 90 days (most recent: academic integrity). A counselling or pastoral check-in may help.',
      ],
    },
    {
      name: 'app last used 9 days ago',
      input: { lastActive: daysAgo(9) },
      lines: ["Hasn't used the student app in 9 days — encourage them to keep up with revision."],
    },
    { name: 'app last used 6 days ago', input: { lastActive: daysAgo(6) }, lines: [] },
    {
      name: 'an engagement row without a day',
      input: { lastActive: null },
      lines: ['Has never used the student app — help them get signed in.'],
    },
    { name: 'nothing at all', input: {}, lines: [] },
  ])('$name', ({ input, lines }) => {
    expect(focusLines(facts(input), WEIGHTS)).toEqual(lines);
  });

  it('says nothing of the app when the school does not weigh it', () => {
    expect(
      focusLines(facts({ lastActive: daysAgo(30) }), { ...WEIGHTS, engagementWeight: 0 }),
    ).toEqual([]);
  });
});

describe('the details of a score', () => {
  it('takes the current average at the current term index and the latest before it', () => {
    const trends = [
      {
        subject: { name: 'Maths' },
        trends: [
          { termIndex: 0, average: 70 },
          { termIndex: 2, average: 90 },
          { termIndex: 1, average: 55.56 },
        ],
      },
      subject('Music', 60),
      subject('Empty', null, null),
    ];
    expect(subjectSummaries(trends, 1)).toEqual([
      { name: 'Maths', current: 55.6, previous: 70, change: -14.4 },
    ]);
    expect(subjectSummaries(trends, null)).toEqual([
      { name: 'Maths', current: 90, previous: 55.6, change: 34.4 },
      { name: 'Music', current: 60, previous: null, change: null },
    ]);
  });

  it.each([
    [6, 30, '6 / 30 pts', 20, 'low'],
    [10, 30, '10 / 30 pts', 33.33, 'medium'],
    [20, 30, '20 / 30 pts', 66.67, 'high'],
    [8.571, 20, '8.6 / 20 pts', 42.86, 'medium'],
    [25, 20, '25 / 20 pts', 100, 'high'],
    [3, 0, '3 / 0 pts', 0, 'low'],
  ])('a bar of %s points of %s', (points, weight, label, fill, tone) => {
    const bar = scoreBar(points, weight);
    expect(bar.label).toBe(label);
    expect(bar.fill).toBeCloseTo(fill, 1);
    expect(bar.tone).toBe(tone);
  });

  it.each([
    [
      { averagePercentage: 54.5, averagePercentageDifference: -20 },
      'Average 54.5% this term, down 20 pts from last term.',
    ],
    [
      { averagePercentage: 61.04, averagePercentageDifference: 0 },
      'Average 61% this term, up 0 pts from last term.',
    ],
    [{ averagePercentage: 70 }, 'Average 70% this term (no previous term to compare).'],
    [{}, 'No grades recorded this term yet.'],
  ])('grades read %j', (stats, text) => {
    expect(gradesText(facts({ stats }))).toBe(text);
  });

  it('describes attendance and app use, or their absence', () => {
    expect(attendanceText(facts({ stats: marks(7, 2, 1, 80) }))).toBe(
      '80% this term — 7 present, 2 absent, 1 late.',
    );
    expect(attendanceText(facts({ stats: marks(0, 0, 0, 0) }))).toBe(
      'No attendance recorded this term yet.',
    );
    expect(engagementText(facts({}))).toBe('No app activity data synced yet.');
    expect(engagementText(facts({ lastActive: null }))).toBe('Has never used the student app.');
    expect(engagementText(facts({ lastActive: daysAgo(1) }))).toBe(
      'Last used the student app 1 day ago.',
    );
    expect(engagementText(facts({ lastActive: daysAgo(9) }))).toBe(
      'Last used the student app 9 days ago.',
    );
  });

  it('lists each subject once, falling ones first, and incidents newest first', () => {
    const f = facts({
      trends: [subject('Chemistry', 60, 40), subject('Art', null, 45), subject('Maths', 70, 68)],
      records: Array.from({ length: 7 }, (_, i) => ({ id: `r${i}`, date: daysAgo(10 * i) })),
    });
    expect(subjectsToShow(f).map((s) => s.name)).toEqual(['Chemistry', 'Art']);
    expect(f.incidents.map((r) => r.id)).toEqual(['r0', 'r1', 'r2', 'r3', 'r4', 'r5', 'r6']);
  });
});
