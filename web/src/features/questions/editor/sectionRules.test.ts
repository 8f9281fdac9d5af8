// @vitest-environment page
import { describe, expect, test } from 'vitest';
import type { Question, Section } from '@tvh/common/questionSets/questionSetTypes';
import {
  SECTION_SETTINGS,
  TYPE_MISMATCH,
  applyQuestion,
  applySection,
  questionNumber,
  removeSection,
} from './sectionRules';
import { formStart, optionsProblem, typedOption } from './questionFormState';

const q = (id: string, section: string, questionType: string): Question => ({
  id,
  section,
  questionType,
  question: '<p>abc</p>',
  options: [],
  answer: 'True',
  points: 1,
});

const sections: Section[] = [
  { id: 'S1', name: 'A', type: 'MCQ', instructions: '', questions: [q('Q1', 'S1', 'MCQ')] },
  { id: 'S2', name: '', type: 'ANY', instructions: '', questions: [] },
];

describe('section rules', () => {
  test.each<[string, Question, Section[] | null]>([
    ['a kind the section does not take is refused', q('Q9', 'S1', 'ESSAY'), null],
    ['a question naming no section is refused', q('Q9', 'S7', 'MCQ'), null],
    [
      'an edit replaces its question in place',
      { ...q('Q1', 'S1', 'MCQ'), points: 3 },
      [{ ...sections[0], questions: [{ ...q('Q1', 'S1', 'MCQ'), points: 3 }] }, sections[1]],
    ],
    [
      'any kind joins an ANY section at its end',
      q('Q9', 'S2', 'ESSAY'),
      [sections[0], { ...sections[1], questions: [q('Q9', 'S2', 'ESSAY')] }],
    ],
  ])('%s', (_name, question, expected) => {
    const result = applyQuestion(sections, question);
    if (expected) expect(result).toEqual({ sections: expected });
    else expect(result).toEqual({ alert: TYPE_MISMATCH });
  });

  test('a saved section with questions explains what its settings change', () => {
    expect(applySection(sections, { ...sections[0], type: 'ESSAY' })).toMatchObject({
      alert: SECTION_SETTINGS,
    });
    const added = applySection(sections, { ...sections[1], id: 'S3' });
    expect('alert' in added && added.alert).toBeFalsy();
    expect('sections' in added && added.sections.map((s) => s.id)).toEqual(['S1', 'S2', 'S3']);
  });

  test('deleting the last section leaves one empty MCQ section', () => {
    expect(removeSection(sections, 'S2').map((s) => s.id)).toEqual(['S1']);
    const [fresh] = removeSection([sections[0]], 'S1');
    expect(fresh).toMatchObject({ type: 'MCQ', name: '', questions: [] });
    expect(fresh.id).not.toBe('S1');
  });

  test('a question is numbered across every section, a new one after the last', () => {
    expect(questionNumber(sections, 'Q1')).toBe(1);
    expect(questionNumber(sections, null)).toBe(2);
  });
});

describe('the question form', () => {
  test('starting values fill what an older question lacks', () => {
    const start = formStart(
      { ...q('Q1', 'S2', 'SHORT_ANSWER'), points: 0, answer: 'FALSE', difficulty: '', options: [] },
      sections,
    );
    expect(start).toMatchObject({
      points: 5,
      answer: 'False',
      difficulty: 'EASY',
      compulsory: true,
    });
    expect(start.options).toEqual(['', '', '', '']);
    expect(start.rubric).toMatchObject({ excellent: { criteria: '', points: 4 } });
  });

  test.each([
    [['a', 'b', 'c', ''], 'All options must be provided'],
    [['a', 'b', 'c', 'c'], 'Question should not have duplicate options'],
    [['a', 'b', 'c', 'd'], null],
  ])('options %j: %s', (options, problem) => {
    expect(optionsProblem(options)).toBe(problem);
  });

  test('an option is cut at 490 characters once it passes 500', () => {
    expect(typedOption('y'.repeat(500))).toEqual({ text: 'y'.repeat(500), tooLong: false });
    expect(typedOption('y'.repeat(600))).toEqual({ text: 'y'.repeat(490), tooLong: true });
  });

  test('a rich-text option counts what the reader sees and stays well formed when cut', () => {
    // Tags do not count; an entity is one character.
    const fits = `<p><strong>${'a'.repeat(250)}</strong>${'&lt;'.repeat(250)}</p>`;
    expect(typedOption(fits)).toEqual({ text: fits, tooLong: false });
    const over = `<p><strong>${'a'.repeat(300)}</strong>${'&amp;'.repeat(201)}</p>`;
    expect(typedOption(over)).toEqual({
      text: `<p><strong>${'a'.repeat(300)}</strong>${'&amp;'.repeat(190)}</p>`,
      tooLong: true,
    });
  });
});
