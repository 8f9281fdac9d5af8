import { describe, expect, it } from 'vitest';
import {
  assignmentStatusLook,
  assignmentTypeLabel,
  classDueLabel,
  dueLabel,
  isOverdue,
  opensLabel,
  submissionStatusLook,
  typeIcon,
} from './assignmentLabels';
import {
  editableQuestion,
  isAnswerOption,
  newQuestion,
  questionErrors,
  questionInput,
  savedInto,
  withOptionText,
  type AssignmentQuestion,
} from './assignmentQuestions';
import {
  emptyForm,
  formInput,
  localRecordOf,
  offlineRecord,
  withResource,
  type AssignmentFormValues,
} from './assignmentForm';
import { readableStyle } from './readableHtml';

const HOUR = 3_600_000;
const NOW = new Date(2031, 2, 4, 10, 0).getTime();

const question = (over: Partial<AssignmentQuestion>): AssignmentQuestion => ({
  ...newQuestion(),
  question: '<p>What is the capital?</p>',
  options: ['Lagos', 'Abuja', 'Kano', 'Jos'].map((option) => ({ option })),
  answer: 'Abuja',
  ...over,
});

describe('question validation', () => {
  it.each<[string, Partial<AssignmentQuestion>, string[]]>([
    ['a valid multiple-choice question', {}, []],
    ['a short text', { question: '<p>ab</p>' }, ['Question must be at least 3 characters']],
    ['no points', { points: 0 }, ['Points must be at least 1']],
    [
      'both faults',
      { question: '<p> a </p>', points: 0 },
      ['Question must be at least 3 characters', 'Points must be at least 1'],
    ],
    [
      'duplicated options',
      { options: ['Lagos', 'Abuja', 'Abuja', 'Kano'].map((option) => ({ option })) },
      ['Options must not be duplicated'],
    ],
    [
      'three options',
      { options: ['Lagos', 'Abuja', 'Kano', ' '].map((option) => ({ option })) },
      ['All 4 options must be provided'],
    ],
    ['an answer matching none', { answer: 'Ibadan' }, ['Select the correct option']],
    [
      'true/false "maybe"',
      { questionType: 'TRUE_FALSE', answer: 'maybe' },
      ['Select True or False'],
    ],
    ['true/false "False"', { questionType: 'TRUE_FALSE', answer: 'False' }, []],
    [
      'a blank short answer',
      { questionType: 'SHORT_ANSWER', answer: '<p> </p>' },
      ['Answer is required'],
    ],
    ['a blank essay', { questionType: 'ESSAY', answer: '' }, []],
  ])('%s', (_name, over, errors) => {
    expect(questionErrors(question(over))).toEqual(errors);
  });

  it('keeps the mark on the answer option when its text is edited', () => {
    let q = question({});
    q = withOptionText(q, 1, 'Abuja FCT');
    expect(q.answer).toBe('Abuja FCT');
    expect(isAnswerOption(q, 1)).toBe(true);
    // Editing another option leaves the answer alone.
    q = withOptionText(q, 0, 'Lagos State');
    expect(q.answer).toBe('Abuja FCT');
    expect(isAnswerOption(q, 0)).toBe(false);
  });

  it('opens new questions and option-less ones with four empty options', () => {
    const q = newQuestion();
    expect(q).toMatchObject({ questionType: 'MCQ', difficulty: 'EASY', points: 1, answer: '' });
    expect(q.id).toMatch(/^AQ\d+a\d+$/);
    expect(q.options).toHaveLength(4);
    expect(editableQuestion({ ...q, options: [] }).options).toHaveLength(4);
  });

  it('replaces a saved question by id and appends a new one', () => {
    const a = question({ id: 'AQ1' });
    const b = question({ id: 'AQ2' });
    expect(savedInto([a], { ...a, points: 3 })).toEqual([{ ...a, points: 3 }]);
    expect(savedInto([a], b).map((q) => q.id)).toEqual(['AQ1', 'AQ2']);
  });

  it('leaves empty optional values out of the server input', () => {
    const q = question({
      id: '',
      difficulty: '',
      explanation: '',
      topic: '',
      image: 'https://i.test/a.png',
    });
    const sent = questionInput(q);
    expect(sent).not.toHaveProperty('id');
    expect(sent).not.toHaveProperty('topic');
    expect(sent).toMatchObject({ image: 'https://i.test/a.png', difficulty: '', explanation: '' });
    const detail = questionInput(q, { dropEmptyDifficulty: true });
    expect(detail).not.toHaveProperty('difficulty');
    expect(detail).not.toHaveProperty('explanation');
  });
});

describe('labels', () => {
  it.each<[string, unknown, string]>([
    ['36 hours ahead', NOW + 36 * HOUR, 'Due in 2d'],
    ['6 hours ahead', NOW + 6 * HOUR, 'Due today'],
    ['12 hours ahead', NOW + 12 * HOUR, 'Due tomorrow'],
    ['30 hours ago', NOW - 30 * HOUR, '1d overdue'],
    ['no due date', null, '—'],
  ])('due %s reads as its label', (_name, due, label) => {
    expect(dueLabel(due, NOW)).toBe(label);
  });

  it('reads the class view variant for the day before', () => {
    expect(classDueLabel(NOW - 24 * HOUR, NOW)).toBe('Overdue yesterday');
    expect(classDueLabel(NOW - 72 * HOUR, NOW)).toBe('3d overdue');
  });

  it('reads an opening time from digits as milliseconds, and none for a past one', () => {
    const opens = new Date(2031, 2, 5, 8, 5).getTime();
    expect(opensLabel(String(opens), NOW)).toBe('Opens Wed 5 Mar, 08:05');
    expect(opensLabel(new Date(opens).toISOString(), NOW)).toBe('Opens Wed 5 Mar, 08:05');
    expect(opensLabel(NOW - HOUR, NOW)).toBeNull();
    expect(opensLabel('not a date', NOW)).toBeNull();
  });

  it('looks statuses up without regard to case', () => {
    expect(assignmentStatusLook('published')).toEqual({ label: 'Published', color: '#2563EB' });
    expect(assignmentStatusLook('odd')).toEqual({ label: 'odd', color: '#64748B' });
    expect(submissionStatusLook(undefined).label).toBe('Not submitted');
    expect(submissionStatusLook('GRADED').label).toBe('Graded');
    expect(typeIcon('fileupload')).toBe('📎');
    expect(typeIcon('other')).toBe('📄');
    expect(isOverdue({ status: 'published', dueDate: NOW - HOUR }, NOW)).toBe(true);
    expect(isOverdue({ status: 'CLOSED', dueDate: NOW - HOUR }, NOW)).toBe(false);
  });

  it.each<[unknown, string]>([
    ['HOMEWORK', 'Homework'],
    ['fileupload', 'File upload'],
    ['MCQ', 'MCQ'],
    ['QUIZ_NIGHT', 'QUIZ_NIGHT'],
    [null, ''],
  ])('shows the type %s as %s', (type, label) => {
    expect(assignmentTypeLabel(type)).toBe(label);
  });
});

describe('the assignment form', () => {
  const filled = (over: Partial<AssignmentFormValues> = {}): AssignmentFormValues => ({
    ...emptyForm(),
    title: '  Chapter 5 ',
    class: 'sec1',
    dueDate: '2031-03-06T14:30',
    instructions: ' Read pages 45–60 \n\n  Answer all ',
    ...over,
  });

  it('leaves empty optional values out and trims the instructions', () => {
    const sent = formInput(filled());
    expect(sent).toEqual({
      title: 'Chapter 5',
      assignmentType: 'HOMEWORK',
      status: 'DRAFT',
      class: 'sec1',
      dueDate: new Date(2031, 2, 6, 14, 30).toISOString(),
      opensAt: null,
      weekNumber: null,
      instructions: ['Read pages 45–60', 'Answer all'],
      allowLateSubmissions: false,
      allowResponses: true,
      resources: [],
    });
  });

  it('totals the questions, and sends an emptied list when the assignment had questions', () => {
    const q = question({ points: 3 });
    expect(
      formInput(filled({ questions: [q, { ...q, id: 'x', points: 2 }], totalPoints: '50' })),
    ).toMatchObject({ totalPoints: 5 });
    expect(formInput(filled({ totalPoints: '40' }))).toMatchObject({ totalPoints: 40 });
    expect(formInput(filled(), { hadQuestions: true }).questions).toEqual([]);
  });

  it('adds a resource only with a URL, naming it by the URL when unnamed', () => {
    expect(withResource([], 'Notes', '  ')).toEqual([]);
    expect(withResource([], ' ', ' https://x.test/a.pdf ')).toEqual([
      { name: ' https://x.test/a.pdf ', url: 'https://x.test/a.pdf' },
    ]);
    expect(withResource([], ' Notes ', 'https://x.test/a.pdf')).toEqual([
      { name: 'Notes', url: 'https://x.test/a.pdf' },
    ]);
  });

  it('writes the offline row with the owner and empty lists', () => {
    const row = offlineRecord(filled({ weekNumber: '3' }), { school: 'sch', teacher: 't1' });
    expect(row).toMatchObject({
      title: 'Chapter 5',
      schoolId: 'sch',
      teacherId: 't1',
      classId: 'sec1',
      subjectId: null,
      weekNumber: 3,
      totalPoints: 100,
      questions: [],
      resources: [],
      instructions: ['Read pages 45–60', 'Answer all'],
    });
  });

  it('keeps the server answer with nested records as their ids and times normalised', () => {
    const ms = Date.UTC(2031, 2, 6, 12);
    const row = localRecordOf({
      id: 'a1',
      subject: { id: 's', name: 'Maths' },
      class: { id: 'c', section: 'A' },
      teacher: { id: 't' },
      term: null,
      dueDate: String(ms),
      opensAt: 'soon',
      updatedAt: '2031-03-01T00:00:00.000Z',
    });
    expect(row).toEqual({
      id: 'a1',
      subjectId: 's',
      classId: 'c',
      teacherId: 't',
      termId: null,
      dueDate: new Date(ms).toISOString(),
      opensAt: null,
      updatedAt: '2031-03-01T00:00:00.000Z',
    });
  });

  it('writes no reference an answer leaves out, and prefers the id the answer names', () => {
    const row = localRecordOf({ id: 'a1', classId: 'sec', class: { id: 'other' }, status: 'X' });
    expect(row).toEqual({
      id: 'a1',
      classId: 'sec',
      status: 'X',
      dueDate: null,
      opensAt: null,
      updatedAt: null,
    });
  });
});

describe('readable rich text', () => {
  it.each([
    ['color: red', ''],
    ['font-weight: bold; color: #fff', 'font-weight: bold'],
    ['background-color: #fef08a', 'background-color: #fef08a; color: #0f172a'],
    ['color: white; background: yellow', 'background: yellow; color: #0f172a'],
  ])('%s becomes "%s"', (style, expected) => {
    expect(readableStyle(style)).toBe(expected);
  });
});
