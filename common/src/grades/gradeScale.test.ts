import { describe, expect, test } from 'vitest';
import {
  DEFAULT_GRADE_SYSTEM,
  distinctGradeLetters,
  findGradeRow,
  gradeBadgeTone,
  gradeLetterFor,
  gradeRemarkFor,
  resolveGradeSystem,
} from './gradeScale';

const SCHOOL = [
  ['80 - 100', 'A1', 'Distinction'],
  ['0 - 79', 'F9', 'Fail'],
];

describe('letters and remarks of the built-in scale', () => {
  test.each([
    [85, 'A', 'Excellent'],
    [70, 'A', 'Excellent'],
    [69.5, 'A', 'Excellent'],
    [59.5, 'B', 'Very Good'],
    [59, 'C', 'Good'],
    [45, 'D', 'Fair'],
    [44.5, 'D', 'Fair'],
    [44, 'E', 'Weak'],
    [39.4, 'F', 'Fail'],
    [0, 'F', 'Fail'],
    [100, 'A', 'Excellent'],
    [101, '', ''],
    [-1, '', ''],
    [Number.NaN, '', ''],
    ['70', '', ''],
    [null, '', ''],
  ])('%s → %j %j', (score, letter, remark) => {
    expect(gradeLetterFor(score)).toBe(letter);
    expect(gradeRemarkFor(score)).toBe(remark);
  });
});

test("a school's scale wins over the built-in one", () => {
  expect(gradeLetterFor(79, SCHOOL)).toBe('F9');
  expect(gradeRemarkFor(80, SCHOOL)).toBe('Distinction');
  expect(findGradeRow(90, SCHOOL)).toEqual(SCHOOL[0]);
});

test('ranges read with or without spaces, an empty bound is 0, and an unreadable row never matches', () => {
  const scale = [
    ['x - y', 'Z', 'Broken'],
    ['50-100', 'P', 'Pass'],
    [' - 49', 'N', 'Not yet'],
  ];
  expect(gradeLetterFor(75, scale)).toBe('P');
  expect(gradeLetterFor(0, scale)).toBe('N');
  expect(gradeLetterFor(49.4, scale)).toBe('N');
});

test.each([
  ['not a list', 'a text'],
  ['an empty list', []],
  ['rows without letters', [['70 - 100', '', 'Excellent']]],
  ['rows that are not lists', [{ range: '70-100', letter: 'A' }]],
])('%s falls back to the built-in scale', (_name, candidate) => {
  expect(resolveGradeSystem(candidate)).toBe(DEFAULT_GRADE_SYSTEM);
  expect(gradeLetterFor(44, candidate)).toBe('E');
});

test('distinct letters keep row order and drop repeats', () => {
  const scale = [
    ['90 - 100', 'A', 'Top'],
    ['70 - 89', 'A', 'High'],
    ['0 - 69', 'B', 'Rest'],
  ];
  expect(distinctGradeLetters(scale)).toEqual(['A', 'B']);
  expect(distinctGradeLetters()).toEqual(['A', 'B', 'C', 'D', 'E', 'F']);
});

describe('badge tones', () => {
  test.each([
    ['A', 'a'],
    ['B', 'b'],
    ['C', 'c'],
    ['D', 'd'],
    ['E', 'e'],
    ['F', 'f'],
    ['Q', ''],
    ['', ''],
  ])('built-in %j → %j', (letter, tone) => {
    expect(gradeBadgeTone(letter)).toBe(tone);
  });

  test('a two-row school scale gives "a" and "f"', () => {
    expect(gradeBadgeTone('A1', SCHOOL)).toBe('a');
    expect(gradeBadgeTone('F9', SCHOOL)).toBe('f');
  });

  test('ranks beyond the fifth stay "e", the last is "f"', () => {
    const scale = ['A', 'B', 'C', 'D', 'E', 'E2', 'E3', 'F'].map((l, i) => [`${i}-${i}`, l, l]);
    expect(gradeBadgeTone('E3', scale)).toBe('e');
    expect(gradeBadgeTone('F', scale)).toBe('f');
  });
});
