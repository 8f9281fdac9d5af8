import { describe, expect, test } from 'vitest';
import {
  lessonNoteText,
  markInput,
  percentText,
  sessionsOf,
  termLabel,
  termOfSession,
  weekNoteText,
  weekTopicsText,
  type QualityTerm,
  type TeachingWeek,
} from './trackerModel';

const term = (id: string, sessionId: string, current = false): QualityTerm => ({
  id,
  name: id,
  current,
  sessionId,
  sessionLabel: `label ${sessionId}`,
});

const week = (fields: Partial<TeachingWeek>): TeachingWeek => ({
  id: 'w1',
  weekNumber: 1,
  topics: [],
  objective: null,
  planned: false,
  due: false,
  hasLessonNote: false,
  lessonNote: null,
  mark: null,
  ...fields,
});

describe('the tracker’s texts', () => {
  test.each([
    [2, false, '2 weekly lesson notes'],
    [1, false, '1 weekly lesson note'],
    [0, true, 'Whole-term lesson note'],
    [4, true, 'Whole-term lesson note, 4 weekly lesson notes'],
    [0, false, ''],
  ])('%i weekly notes, whole-term %s → "%s"', (weekly, whole, text) => {
    expect(lessonNoteText(weekly, whole)).toBe(text);
  });

  test.each([
    [62.4, '62%'],
    [0, '0%'],
    [null, '—'],
    [undefined, '—'],
  ])('percentage %s → %s', (value, text) => {
    expect(percentText(value)).toBe(text);
  });

  test.each([
    [
      week({ topics: [{ id: 't', title: 'Fractions', strand: 'Number' }], planned: true }),
      'Number: Fractions',
    ],
    [week({ topics: [{ id: 't', title: 'Fractions', strand: null }], planned: true }), 'Fractions'],
    [week({ planned: true, objective: 'Revise' }), 'No topic chosen'],
    [week({}), 'Nothing planned'],
  ])('week topics %#', (w, text) => {
    expect(weekTopicsText(w)).toBe(text);
  });

  test.each([
    [week({ lessonNote: 'TERM', hasLessonNote: true }), "Covered by the term's lesson note"],
    [week({ lessonNote: 'WEEK', hasLessonNote: true }), 'Lesson note written'],
    [
      week({
        mark: {
          status: 'TAUGHT',
          taughtOn: null,
          note: null,
          markedByName: 'Ada Obi',
          markedAt: null,
        },
      }),
      'No lesson note · marked by Ada Obi',
    ],
  ])('week note %#', (w, text) => {
    expect(weekNoteText(w)).toBe(text);
  });
});

describe('sessions and terms', () => {
  const terms = [term('t1', 's2'), term('t2', 's2', true), term('t3', 's1')];

  test('offers the sessions in the order their terms first appear', () => {
    expect(sessionsOf(terms)).toEqual([
      ['s2', 'label s2'],
      ['s1', 'label s1'],
    ]);
  });

  test.each([
    ['s2', 't2'],
    ['s1', 't3'],
    ['none', null],
  ])('session %s lands on term %s', (session, chosen) => {
    expect(termOfSession(terms, session)).toBe(chosen);
  });
});

describe('a week mark as sent', () => {
  test.each([
    ['TAUGHT', '2025-03-03', '2025-03-03T12:00:00.000Z'],
    ['PARTLY', '2025-03-03', '2025-03-03T12:00:00.000Z'],
    ['NOT_TAUGHT', '2025-03-03', null],
    [null, '2025-03-03', null],
  ] as const)('%s on %s sends taughtOn %s', (status, day, taughtOn) => {
    expect(markInput(week({ id: 'w9' }), 'cs1', status, day, 'ok')).toEqual({
      schemeOfWorkWeekId: 'w9',
      classSectionId: 'cs1',
      status,
      taughtOn,
      note: 'ok',
    });
  });
});

test.each([
  ['second term', true, 'Second Term · current'],
  ['FIRST TERM', false, 'First Term'],
  ['Third Term', false, 'Third Term'],
])('the term %j (current %s) reads %j', (name, current, label) => {
  expect(termLabel({ ...term('t', 's', current), name })).toBe(label);
});
