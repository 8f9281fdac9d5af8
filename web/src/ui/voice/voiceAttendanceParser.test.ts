import { describe, expect, test } from 'vitest';
import {
  matchStudentName,
  parseVoiceAttendance,
  splitNameList,
  type RollCallStudent,
} from './voiceAttendanceParser';

const ANN_REED = { id: 'ar', firstName: 'Ann', lastName: 'Reed' };
const ANN_SHAW = { id: 'as', firstName: 'Ann', lastName: 'Shaw' };
const TOM_BELL = { id: 'tb', firstName: 'Tom', lastName: 'Bell' };
const CLASS: RollCallStudent[] = [ANN_REED, ANN_SHAW, TOM_BELL];

describe('name matcher', () => {
  test.each([
    ['Ann', [ANN_REED, ANN_SHAW]],
    ['Ann Reed', ANN_REED],
    ['ann r', ANN_REED],
    ['  BELL ', TOM_BELL],
    ['Tom', TOM_BELL],
    ['Sam', null],
    ['', null],
    ['an', [ANN_REED, ANN_SHAW]],
  ])('%j', (fragment, expected) => {
    expect(matchStudentName(fragment, CLASS)).toEqual(expected);
  });

  test('missing names count as empty', () => {
    const onlyFirst = { id: 'm', firstName: 'Mo', lastName: null };
    expect(matchStudentName('mo', [onlyFirst, TOM_BELL])).toBe(onlyFirst);
  });
});

test('the list splitter cuts at commas and the whole word "and"', () => {
  expect(splitNameList('ann reed, tom and  sandy ,, and')).toEqual(['ann reed', 'tom', 'sandy']);
});

const mark = (status: string, ...students: RollCallStudent[]) =>
  students.map((s) => ({ studentId: s.id, status, name: `${s.firstName} ${s.lastName}` }));

describe('spoken roll call', () => {
  test.each([
    {
      said: 'Mark Ann Reed present and Tom absent, Ann Shaw late',
      intents: [
        ...mark('PRESENT', ANN_REED),
        ...mark('ABSENT', TOM_BELL),
        ...mark('LATE', ANN_SHAW),
      ],
      unmatched: [],
    },
    {
      said: 'Tom and Ann Reed are late',
      intents: mark('LATE', TOM_BELL, ANN_REED),
      unmatched: [],
    },
    { said: 'The class is absent', intents: mark('ABSENT', ...CLASS), unmatched: [] },
    {
      said: 'Tom Bell',
      intents: [],
      unmatched: [{ fragment: 'tom bell', reason: 'not-found' }],
    },
    { said: 'absent', intents: [], unmatched: [{ fragment: 'absent', reason: 'not-found' }] },
    { said: 'Tom. Late!', intents: mark('LATE', TOM_BELL), unmatched: [] },
    {
      said: 'everyone present except Tom',
      intents: mark('PRESENT', ANN_REED, ANN_SHAW),
      unmatched: [],
    },
    {
      said: 'Everyone is present except Tom who is late.',
      intents: [...mark('LATE', TOM_BELL), ...mark('PRESENT', ANN_REED, ANN_SHAW)],
      unmatched: [],
    },
    {
      said: 'everybody late except Ann Reed and Tom who are excused',
      intents: [...mark('EXCUSED', ANN_REED, TOM_BELL), ...mark('LATE', ANN_SHAW)],
      unmatched: [],
    },
    {
      said: 'everyone here',
      intents: [],
      unmatched: [{ fragment: 'everyone', reason: 'not-found' }],
    },
    {
      said: 'Ann Reed present, Ann Reed absent',
      intents: mark('ABSENT', ANN_REED),
      unmatched: [],
    },
    {
      said: 'Ann late, Sam away',
      intents: [],
      unmatched: [
        { fragment: 'ann', reason: 'ambiguous', candidates: [ANN_REED, ANN_SHAW] },
        { fragment: 'sam', reason: 'not-found' },
      ],
    },
    {
      said: 'all absent except Ann',
      intents: mark('ABSENT', ANN_REED, ANN_SHAW, TOM_BELL),
      unmatched: [{ fragment: 'ann', reason: 'ambiguous', candidates: [ANN_REED, ANN_SHAW] }],
    },
    // "and" only ends a clause after present, absent, late or excused: the rest is ignored.
    { said: 'Bell was out and Ann Shaw in', intents: mark('ABSENT', TOM_BELL), unmatched: [] },
    { said: '  ?! ', intents: [], unmatched: [] },
    // Each sentence is read; a later mark for the same student wins.
    { said: 'Ann Reed late. Ann Reed absent.', intents: mark('ABSENT', ANN_REED), unmatched: [] },
    {
      said: 'Everyone present. Tom absent!',
      intents: [...mark('PRESENT', ANN_REED, ANN_SHAW), ...mark('ABSENT', TOM_BELL)],
      unmatched: [],
    },
    {
      said: 'Tom late, Ann Shaw present. Tom. Is excused.',
      intents: [...mark('PRESENT', ANN_SHAW), ...mark('EXCUSED', TOM_BELL)],
      unmatched: [],
    },
  ])('$said', ({ said, intents, unmatched }) => {
    expect(parseVoiceAttendance(said, CLASS)).toEqual({ intents, unmatched });
  });

  test('a leading "mark" is only dropped as a whole word', () => {
    const markus = { id: 'mk', firstName: 'Markus', lastName: 'Lee' };
    expect(parseVoiceAttendance('Markus late', [markus]).intents).toEqual(mark('LATE', markus));
  });
});
