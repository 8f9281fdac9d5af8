import { describe, expect, test } from 'vitest';
import {
  activationMessage,
  nextTermName,
  termDates,
  termProblem,
  withoutTerm,
  type Session,
  type Term,
} from './sessionModel';

const term = (over: Partial<Term> = {}): Term => ({
  name: 'First Term',
  start: '2025-09-01',
  end: '2025-12-20',
  holidays: [],
  cass: [
    { name: 'CA', percentage: 40, dueDate: null },
    { name: 'Exam', percentage: 60, dueDate: null },
  ],
  ...over,
});

const cass = (...values: number[]) =>
  values.map((percentage, i) => ({ name: `C${i}`, percentage, dueDate: null }));

describe('termProblem', () => {
  test.each<[string, Partial<Term>, string | null]>([
    ['a sound term', {}, null],
    ['an end on the start day', { end: '2025-09-01' }, null],
    ['an end before the start', { end: '2025-08-31' }, 'Term end date must be after start date.'],
    [
      'a holiday without its end',
      { holidays: [{ title: 'Break', startDate: '2025-10-01', endDate: null }] },
      'All holidays must have a title, start date, and end date.',
    ],
    [
      'a holiday ending before it starts',
      { holidays: [{ title: 'Break', startDate: '2025-10-02', endDate: '2025-10-01' }] },
      'Holiday "Break" has an end date that is before its start date.',
    ],
    ['no component', { cass: [] }, 'At least one cass component must be added.'],
    ['a 0 % component', { cass: cass(0, 100) }, 'All cass must have a name and percentage.'],
    [
      'a component without a name',
      { cass: [{ name: ' ', percentage: 100, dueDate: null }] },
      'All cass must have a name and percentage.',
    ],
    [
      '40 + 59',
      { cass: cass(40, 59) },
      'Total percentage for all cass components must equal 100%.',
    ],
    ['40 + 60', { cass: cass(40, 60) }, null],
    ['33.4 + 33.3 + 33.3', { cass: cass(33.4, 33.3, 33.3) }, null],
    ['33.3 + 33.3 + 33.4', { cass: cass(33.3, 33.3, 33.4) }, null],
    [
      '50 + 49.98',
      { cass: cass(50, 49.98) },
      'Total percentage for all cass components must equal 100%.',
    ],
  ])('%s', (_name, over, expected) => {
    expect(termProblem(term(over))).toBe(expected);
  });
});

const session = (currentTerm: number, names: string[]): Session => ({
  id: 's',
  year: 2025,
  description: '',
  isActive: true,
  currentTerm,
  terms: names.map((name) => term({ id: name, name })),
});

describe('withoutTerm', () => {
  test('removing a term before the current one keeps pointing at the same term', () => {
    const after = withoutTerm(session(2, ['First Term', 'Second Term', 'Third Term']), 0);
    expect(after.currentTerm).toBe(1);
    expect(after.terms[after.currentTerm].name).toBe('Third Term');
  });

  test('removing the current last term moves to the one before', () => {
    expect(withoutTerm(session(1, ['First Term', 'Second Term']), 1).currentTerm).toBe(0);
  });

  test('removing the only term leaves index 0', () => {
    expect(withoutTerm(session(0, ['First Term']), 0)).toMatchObject({ currentTerm: 0, terms: [] });
  });
});

test('the next term takes the first usual name not in use', () => {
  expect(nextTermName([term({ name: 'First Term' }), term({ name: 'Third Term' })])).toBe(
    'Second Term',
  );
  expect(
    nextTermName(['First Term', 'Second Term', 'Third Term'].map((name) => term({ name }))),
  ).toBe('');
});

test('activation names both years only when going back', () => {
  const s24 = { ...session(0, []), year: 2024 };
  const s25 = { ...session(0, []), year: 2025 };
  expect(activationMessage(s24, s25)).toBe(
    'Switched back to the 2024 session. If classes were promoted when 2025 started, that promotion has been undone.',
  );
  expect(activationMessage(s25, s24)).toBe('Session updated');
  expect(activationMessage(s25, undefined)).toBe('Session updated');
});

test('term dates read day and month, then the year at the end', () => {
  expect(termDates(term())).toBe('1 Sep – 20 Dec 2025');
  expect(termDates(term({ end: null }))).toBe('');
});
