// @vitest-environment page
import { describe, expect, test } from 'vitest';
import type { Section } from '@tvh/common/questionSets/questionSetTypes';
import { MemoryStorage } from '@test/support/memoryStorage';
import { draftKey, readDraftSections, removeDraft, writeDraft } from './questionDraft';
import {
  createInput,
  detailsComplete,
  missingDetail,
  modifyInput,
  type SetDetails,
} from './saveInput';

const details = (over: Partial<SetDetails> = {}): SetDetails => ({
  examId: 'e1',
  examTypeId: 't1',
  subjectId: 's1',
  classLevel: 2,
  paper: 'general paper',
  instructions: '',
  status: 'SUBMITTED',
  ...over,
});

const loose: Section[] = [
  {
    id: 'S1a1',
    name: '',
    type: 'short answer',
    instructions: '',
    questions: [
      {
        id: 'Q1a1',
        section: 'S1a1',
        questionType: 'short--answer',
        difficulty: ' hard ',
        question: '<p>Name the capital</p>',
        options: [],
        answer: 'Abuja',
        points: 2,
      },
    ],
  },
];

describe('the details a save needs', () => {
  test.each<[string, Partial<SetDetails>, boolean, string | null]>([
    [
      'a new draft needs nothing',
      { examId: null, examTypeId: null, subjectId: null, classLevel: null, status: 'DRAFT' },
      true,
      null,
    ],
    ['an edited draft needs its exam', { examId: null, status: 'DRAFT' }, false, 'Select exam.'],
    [
      'a paper type comes before the subject',
      { examTypeId: null, subjectId: null },
      true,
      'Select exam type.',
    ],
    ['a submitted set without a subject', { subjectId: '' }, true, 'Select subject.'],
    ['the first class level is a class', { classLevel: 0 }, true, null],
    ['no class', { classLevel: null }, true, 'Select class.'],
    ['no paper', { paper: '' }, false, 'Select paper.'],
  ])('%s', (_name, over, isNew, message) => {
    expect(missingDetail(details(over), isNew)).toBe(message);
  });

  test('the dialog may save a draft at once, a submission only when complete', () => {
    expect(detailsComplete(details({ status: 'DRAFT', examId: null }))).toBe(true);
    expect(detailsComplete(details({ subjectId: null }))).toBe(false);
    expect(detailsComplete(details({ classLevel: 0 }))).toBe(true);
  });
});

describe('what is sent', () => {
  test('a new set goes out with its kinds normalised, its totals and no class when none is chosen', () => {
    const input = createInput(details({ classLevel: null, status: 'DRAFT' }), loose, {
      schoolId: 'sch',
      teacherId: 'te',
    });
    expect(input).toMatchObject({
      class: null,
      school: 'sch',
      teacher: 'te',
      totalPoints: 2,
      totalQuestions: 1,
    });
    expect(input.sections[0].type).toBe('SHORT_ANSWER');
    expect(input.sections[0].questions[0]).toMatchObject({
      questionType: 'SHORT_ANSWER',
      difficulty: 'HARD',
    });
    expect(loose[0].type).toBe('short answer');
  });

  test('an edit sends the sections as they are, and the administrator names no teacher', () => {
    const input = modifyInput('q1', details({ classLevel: 0 }), loose, { schoolId: 'sch' });
    expect(input).toMatchObject({ id: 'q1', class: 0 });
    expect(input.sections).toBe(loose);
    expect('teacher' in input).toBe(false);
  });
});

describe('the draft of a new set', () => {
  test('each person keeps their own draft, and only its sections are read back', () => {
    const storage = new MemoryStorage();
    const ada = draftKey('teacher', 't-ada');
    const admin = draftKey('admin', 'sch');
    expect(ada).toBe('questionDraft:teacher:t-ada');
    writeDraft(storage, ada, loose, 'Answer all');
    expect(readDraftSections(storage, ada)).toEqual(loose);
    expect(JSON.parse(storage.getItem(ada)!)).toMatchObject({ totalPoints: 2, totalQuestions: 1 });
    expect(readDraftSections(storage, admin)).toBeNull();
    removeDraft(storage, admin);
    expect(readDraftSections(storage, ada)).toEqual(loose);
  });

  test.each([['not json {'], ['{"sections": "x"}'], ['{"sections": []}'], ['null']])(
    'an unreadable draft %j starts the page empty',
    (stored) => {
      const storage = new MemoryStorage();
      storage.setItem('k', stored);
      expect(readDraftSections(storage, 'k')).toBeNull();
    },
  );
});
