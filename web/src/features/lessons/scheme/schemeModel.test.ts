import { describe, expect, it } from 'vitest';
import {
  isWeekEditable,
  lockNotice,
  normaliseWeek,
  progressPercent,
  progressText,
  signOffButton,
  weekTopicText,
  type Scheme,
} from './schemeModel';

const scheme = (over: Partial<Scheme> = {}): Scheme => ({
  id: 's1',
  displayName: 'Mathematics — JSS 1 — First Term',
  status: 'DRAFT',
  classGrade: 7,
  classGradeName: null,
  totalWeeks: 13,
  completedWeeks: 0,
  openConflictCount: 0,
  allSignedOff: false,
  publishedToCalendar: null,
  policy: null,
  approvedBy: null,
  approvedAt: null,
  createdAt: null,
  updatedAt: null,
  school: null,
  subject: null,
  term: null,
  coAuthors: [
    {
      id: 'c1',
      signedOff: false,
      signedOffAt: null,
      teacher: { id: 'ada', firstName: 'Ada', lastName: 'Obi' },
    },
    {
      id: 'c2',
      signedOff: false,
      signedOffAt: null,
      teacher: { id: 'ben', firstName: 'Ben', lastName: 'Eze' },
    },
  ],
  revisionNotes: [],
  ...over,
});
const week = (n: number, over: Record<string, unknown> = {}) =>
  normaliseWeek({ id: `w${n}`, weekNumber: n, ...over });

describe('which weeks may be edited', () => {
  const note = (resolved: boolean) => [
    { id: 'n', week: 4, comment: 'More', requestedBy: null, requestedAt: null, resolved },
  ];
  it.each([
    ['a draft', scheme(), week(4), true],
    ['a draft week in conflict', scheme(), week(4, { syncStatus: 'CONFLICT' }), false],
    [
      'the week a note names',
      scheme({ status: 'REVISION_REQUESTED', revisionNotes: note(false) }),
      week(4),
      true,
    ],
    [
      'another week',
      scheme({ status: 'REVISION_REQUESTED', revisionNotes: note(false) }),
      week(5),
      false,
    ],
    [
      'a week whose note is resolved',
      scheme({ status: 'REVISION_REQUESTED', revisionNotes: note(true) }),
      week(4),
      false,
    ],
    ['an approved scheme', scheme({ status: 'APPROVED' }), week(4), false],
    ['no scheme', null, week(4), false],
  ])('%s', (_name, s, w, editable) => {
    expect(isWeekEditable(s, w)).toBe(editable);
  });
});

describe('a week as the page reads it', () => {
  it('takes its topic from the first strand row and lays the lock over the row', () => {
    const w = normaliseWeek(
      {
        id: 'w1',
        weekNumber: 1,
        topics: JSON.stringify([
          { strand: 'Grammar', topic: { id: 't1', title: 'Nouns' } },
          { strand: 'Reading', topic: { id: 't2', title: 'Fables' } },
        ]),
        lockedBy: { id: 'ben', firstName: 'Ben' },
      },
      { lockedBy: null, lockedAt: null },
    );
    expect(w).toMatchObject({ topic: { id: 't1' }, resources: [], lockedBy: null, version: 1 });
    expect(weekTopicText(w)).toBe('Grammar: Nouns · Reading: Fables');
    expect(weekTopicText(week(2))).toBe('No topic yet');
  });

  it('names a colleague with a fresh lock only', () => {
    const now = Date.parse('2027-01-10T10:00:00Z');
    const locked = (secondsAgo: number, id = 'ben') =>
      week(1, {
        lockedBy: { id, firstName: 'Ben', lastName: 'Eze' },
        lockedAt: new Date(now - secondsAgo * 1000).toISOString(),
      });
    expect(lockNotice(locked(280), 'ada', now)).toBe(
      'Ben Eze is currently editing this week. You can wait, or your save will be queued and may need admin to resolve a conflict afterwards.',
    );
    expect(lockNotice(locked(320), 'ada', now)).toBeNull();
    expect(lockNotice(locked(10, 'ada'), 'ada', now)).toBeNull();
  });
});

describe('the sign-off button', () => {
  const online = { online: true, signingOff: false };
  it.each([
    ['not a co-author', scheme(), 'cho', online, null],
    [
      'signed off',
      scheme({
        coAuthors: [
          {
            id: 'c',
            signedOff: true,
            signedOffAt: null,
            teacher: { id: 'ada', firstName: null, lastName: null },
          },
        ],
      }),
      'ada',
      online,
      { label: 'Signed off — waiting on co-author', disabled: true },
    ],
    [
      'two open conflicts',
      scheme({ openConflictCount: 2 }),
      'ada',
      online,
      { label: 'Resolve 2 conflicts first', disabled: true },
    ],
    [
      'one open conflict',
      scheme({ openConflictCount: 1 }),
      'ada',
      online,
      { label: 'Resolve 1 conflict first', disabled: true },
    ],
    [
      'offline',
      scheme(),
      'ada',
      { online: false, signingOff: false },
      { label: 'Mark as Ready', disabled: true },
    ],
    ['ready', scheme(), 'ada', online, { label: 'Mark as Ready', disabled: false }],
    ['awaiting approval', scheme({ status: 'PENDING_ADMIN_APPROVAL' }), 'ada', online, null],
  ])('%s', (_name, s, me, state, expected) => {
    expect(signOffButton(s, me, state)).toEqual(expected);
  });
});

describe('progress', () => {
  it('is 0 % of no weeks and counts the edits waiting', () => {
    expect(progressPercent({ completedWeeks: 0, totalWeeks: 0 })).toBe(0);
    expect(progressPercent({ completedWeeks: 1, totalWeeks: 3 })).toBe(33);
    expect(progressText(scheme({ completedWeeks: 2 }), 0)).toBe('2 of 13 weeks completed');
    expect(progressText(scheme(), 1)).toBe('0 of 13 weeks completed · 1 edit waiting to sync');
    expect(progressText(scheme(), 2)).toBe('0 of 13 weeks completed · 2 edits waiting to sync');
  });
});
