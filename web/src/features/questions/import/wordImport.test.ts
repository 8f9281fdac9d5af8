// @vitest-environment page
// Word files read on this computer: structure first (tier 1), the text tiers as the fall-back.
import { describe, expect, test } from 'vitest';
import { buildDocx, heading, numberingXml, para, run } from '@test/support/docxFixture';
import { parseQuestionDocument, WORD_FALLBACK_WARNING } from './wordDocument';
import type { ImportResult } from './importModel';

const NUMBERED = { numId: 1 };
const LETTERED = { numId: 2 };
const LISTS = numberingXml([
  { numId: 1, format: 'decimal' },
  { numId: 2, format: 'lowerLetter', text: '%1.' },
]);
const answer = (text: string | string[]) =>
  para([run('Answer:', { bold: true }), ...(Array.isArray(text) ? text : [run(` ${text}`)])]);

const FRACTION =
  '<m:oMath><m:f><m:num><m:r><m:t>x+1</m:t></m:r></m:num><m:den><m:r><m:t>2</m:t></m:r></m:den></m:f></m:oMath>';

const questions = (r: ImportResult) => r.sections.flatMap((s) => s.questions);

const cases: Array<{
  name: string;
  body: string;
  check: (r: ImportResult) => void;
}> = [
  {
    name: 'numbered items with A–D paragraphs and a bold answer letter are tier 1 MCQs',
    body: [
      heading('Objective Questions'),
      para('What is the capital of Nigeria?', { list: NUMBERED }),
      para('A. Lagos'),
      para('B. Abuja'),
      para('C. Kano'),
      para('D. Ibadan'),
      answer('b'),
      para('Which city is in the south-west?', { list: NUMBERED }),
      para('A. Kano'),
      para('B. Abuja'),
      para('C. Jos'),
      para('D. Ibadan'),
      answer('D'),
    ].join(''),
    check: (r) => {
      expect(r.sourceTier).toBe(1);
      expect(r.warnings).toEqual([]);
      expect(r.sections.map((s) => s.name)).toEqual(['Objective Questions']);
      const [first, second] = questions(r);
      expect(first).toMatchObject({
        questionType: 'MCQ',
        question: 'What is the capital of Nigeria?',
        options: ['Lagos', 'Abuja', 'Kano', 'Ibadan'],
        answer: 'Abuja',
        points: 1,
        __importIssues: [],
        __sourceTier: 1,
        __lowConfidence: false,
      });
      expect(second.answer).toBe('Ibadan');
      expect(r).toMatchObject({ totalQuestions: 2, invalidQuestions: 0, issueCount: 0 });
    },
  },
  {
    name: 'Theory items with (i) and (ii) paragraphs become essays with the parts merged',
    body: [
      heading('Theory'),
      para('Explain photosynthesis.', { list: NUMBERED }),
      para('(i) Name its raw materials.'),
      para('(ii) State two products.'),
      para('Describe the water cycle.', { list: NUMBERED }),
    ].join(''),
    check: (r) => {
      const [first, second] = questions(r);
      expect(first.questionType).toBe('ESSAY');
      expect(first.question).toBe(
        'Explain photosynthesis. (i) Name its raw materials. (ii) State two products.',
      );
      expect(first.__importIssues).toEqual(['Rubric must be provided']);
      expect(first.points).toBe(5);
      expect(second.questionType).toBe('ESSAY');
      expect(r.invalidQuestions).toBe(2);
    },
  },
  {
    name: '"Answer any 2 questions" after Theory questions starts "Theory (Part 2)"',
    body: [
      heading('Theory'),
      para('Explain photosynthesis in green plants.', { list: NUMBERED }),
      para('Answer any 2 questions'),
      para('Describe the water cycle.', { list: NUMBERED }),
      para('Describe soil erosion.', { list: NUMBERED }),
      para('Describe the carbon cycle.', { list: NUMBERED }),
    ].join(''),
    check: (r) => {
      expect(r.sections.map((s) => [s.name, s.electiveAnswerCount, s.questions.length])).toEqual([
        ['Theory', 0, 1],
        ['Theory (Part 2)', 2, 3],
      ]);
      expect(r.sections[1].instructions).toBe('Answer any 2 questions');
      expect(questions(r).every((q) => q.questionType === 'ESSAY')).toBe(true);
    },
  },
  {
    name: 'a lettered Word list under a question is read as its options',
    body: [
      heading('Objectives'),
      para('Which of these is a mammal?', { list: NUMBERED }),
      para('Goat', { list: LETTERED }),
      para('Shark', { list: LETTERED }),
      para('Eagle', { list: LETTERED }),
      para('Frog', { list: LETTERED }),
      answer('a'),
    ].join(''),
    check: (r) => {
      const [q] = questions(r);
      expect(q).toMatchObject({
        questionType: 'MCQ',
        options: ['Goat', 'Shark', 'Eagle', 'Frog'],
        answer: 'Goat',
        __importIssues: [],
      });
    },
  },
  {
    name: 'an Office Math fraction is maths in the text and plain text in a written answer',
    body: [
      heading('Short Answer'),
      para([run('Write '), FRACTION, run(' as a fraction.')], { list: NUMBERED }),
      answer([run(' '), FRACTION]),
    ].join(''),
    check: (r) => {
      const [q] = questions(r);
      expect(q.questionType).toBe('SHORT_ANSWER');
      expect(q.question).toBe(
        'Write <span data-type="inline-math" data-latex="\\frac{x+1}{2}"></span> as a fraction.',
      );
      expect(q.answer).toBe('(x+1)/2');
    },
  },
  {
    name: 'a Word superscript is a sup element in the text and x² in a written answer',
    body: [
      heading('Short Answer'),
      para([run('Expand x'), run('2', { sup: true }), run(' + x < y.')], { list: NUMBERED }),
      answer([run(' x'), run('2', { sup: true })]),
    ].join(''),
    check: (r) => {
      const [q] = questions(r);
      expect(q.question).toBe('Expand x<sup>2</sup> + x &lt; y.');
      expect(q.answer).toBe('x²');
      expect(q.questionType).toBe('SHORT_ANSWER');
    },
  },
  {
    name: 'a file without headings or lists falls back to the text tiers',
    body: [
      para('[SECTION: Logic | type: SHORT_ANSWER]'),
      para('[Q1]'),
      para('Is x<y when x is 2?'),
      para('[ANSWER: when y is above 2]'),
    ].join(''),
    check: (r) => {
      expect(r.warnings).toEqual([WORD_FALLBACK_WARNING]);
      expect(r.sourceTier).toBe(2);
      const [q] = questions(r);
      expect(q.question).toBe('Is x&lt;y when x is 2?');
      expect(q.answer).toBe('when y is above 2');
      expect(r.sections[0]).toMatchObject({ name: 'Logic', type: 'SHORT_ANSWER' });
    },
  },
];

describe('parseQuestionDocument', () => {
  test.each(cases)('$name', async ({ body, check }) => {
    check(await parseQuestionDocument(await buildDocx(body, LISTS)));
  });

  test('the review never receives a parse mark', async () => {
    const r = await parseQuestionDocument(
      await buildDocx(
        [heading('Objectives'), para('Pick one (a) Lagos (b) Abuja', { list: NUMBERED })].join(''),
        LISTS,
      ),
    );
    for (const q of questions(r))
      expect(
        Object.keys(q)
          .filter((k) => k.startsWith('__'))
          .sort(),
      ).toEqual(['__importIssues', '__lowConfidence', '__sourceTier']);
  });
});
