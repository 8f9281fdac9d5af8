// Reports and actions as the server keeps them, for the page tests to seed.

export const ADA = 'a0000000000000000000000a';
export const BO = 'b0000000000000000000000b';
export const ALERT = 'e0000000000000000000000e';

export const teachers = (permissions: { ada?: string[]; bo?: string[] } = {}) => [
  {
    id: ADA,
    email: 'ada@school.test',
    firstName: 'Ada',
    lastName: 'Obi',
    permissions: permissions.ada ?? [],
  },
  {
    id: BO,
    email: 'bo@school.test',
    firstName: 'Bo',
    lastName: 'Ike',
    permissions: permissions.bo ?? [],
  },
];

export function storedReport(year: number, month: number, over: Record<string, unknown> = {}) {
  return {
    year,
    month,
    reportVersion: 2,
    provisional: false,
    generatedAt: `${year}-${String(month).padStart(2, '0')}-28T08:00:00.000Z`,
    attendanceTrend: { currentRate: 88, previousRate: 91, delta: -3 },
    riskDistribution: { high: 2, medium: 5, low: 40, total: 47 },
    academicTrend: { currentAverage: 61, previousAverage: 60, delta: 1 },
    disciplinaryTrend: { currentCount: 4, previousCount: 6, delta: -2 },
    staffPunctuality: {
      onTimeRate: 80,
      lateCount: 3,
      totalRecords: 15,
      byStaff: [{ staff: ADA, name: 'Ada Obi', lateCount: 3, totalRecords: 15, onTimeRate: 80 }],
    },
    groups: [
      { key: 'ATTENDANCE', title: 'Attendance' },
      { key: 'FINANCE', title: 'Fees' },
    ],
    indicators: [
      {
        key: 'attendanceRate',
        group: 'ATTENDANCE',
        label: 'Student attendance',
        unit: 'PERCENT',
        direction: 'HIGHER_BETTER',
        value: 88,
        period: { kind: 'MONTH', label: 'This month' },
        baseline: { kind: 'PREVIOUS_MONTH', label: 'Month before', value: 91, delta: -3 },
        completeness: { level: 'FULL', percent: 100, note: null },
        breakdown: [
          { label: 'JSS 1', value: 1200 },
          { label: 'JSS 2', value: 80 },
        ],
      },
      {
        key: 'feesOwed',
        group: 'FINANCE',
        label: 'Fees owed',
        unit: 'MONEY',
        direction: 'LOWER_BETTER',
        value: 1250000.4,
        period: { kind: 'MONTH', label: 'This month' },
        baseline: { kind: 'NONE', label: 'No earlier month', value: null, delta: null },
        completeness: { level: 'THIN', percent: 40, note: 'Few payments recorded.' },
        breakdown: [{ label: 'JSS 1', value: 500000 }],
      },
    ],
    issues: [
      {
        key: 'attendanceRate',
        group: 'ATTENDANCE',
        rank: 1,
        indicatorKey: 'attendanceRate',
        unit: 'PERCENT',
        records: true,
        title: 'Attendance is slipping',
        why: 'Fewer pupils came to school than the month before.',
        evidence: ['JSS 1 fell to 80%', 'Mondays are the lowest'],
        suggestedAction: 'Call the parents of pupils absent three days running',
        goalFrom: 88,
        goalTo: 92,
        relatedAlerts: [
          {
            id: ALERT,
            title: 'JSS 1 attendance below 85%',
            severity: 'HIGH',
            status: 'ACKNOWLEDGED',
            ruleLabel: 'Attendance',
            firstDetectedAt: '2026-04-10T08:00:00.000Z',
            resolvedAt: null,
          },
        ],
      },
    ],
    followUp: [
      {
        actionId: 'f1',
        issueKey: 'feesOwed',
        title: 'Chase unpaid fees',
        ownerName: 'Bo Ike',
        status: 'DONE',
        outcome: 'Letters sent',
        verdict: 'IMPROVED',
        goalMet: true,
        text: 'Fees owed fell.',
      },
    ],
    dataNotes: ['Two classes had no register on three days.'],
    ...over,
  };
}

export function storedAction(year: number, month: number, over: Record<string, unknown> = {}) {
  return {
    year,
    month,
    issueKey: 'attendanceRate',
    group: 'ATTENDANCE',
    unit: 'PERCENT',
    title: 'Ring the parents of absent pupils',
    detail: 'Attendance fell to 88%.',
    ownerId: ADA,
    ownerName: 'Ada Obi',
    dueAt: '2999-05-20T12:00:00.000Z',
    status: 'OPEN',
    carriedMonths: 0,
    ...over,
  };
}
