// @vitest-environment page
// "Import Questions" inside the editor: the question bank over the sets stored on this computer,
// and a document picked through the host's dialog, reviewed and added; the review outlives the
// panel. Documents are built in the test.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { bytesToBase64 } from '@/platform/files';
import type { Question, Section } from '@tvh/common/questionSets/questionSetTypes';
import { buildDocx, heading, numberingXml, para, run } from '@test/support/docxFixture';
import { answeredHost } from '@test/support/answeredHost';
import type { HookWorld } from '@test/support/hookHarness';
import { renderNewSetEditor } from '@test/support/newSetEditor';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { draftKey } from '../editor/questionDraft';
import { importDraftKey } from '../import/importDraft';

const suite = pageServerSuite();

/** The host's file dialog and file reads answered here; every other command (SQL) goes on. */
const host = answeredHost();
beforeEach(() => {
  localStorage.clear();
  host.install();
});
afterEach(() => {
  host.restore();
  vi.restoreAllMocks();
});

const question = (id: string, section: string, over: Partial<Question> = {}): Question => ({
  id,
  section,
  questionType: 'MCQ',
  question: `<p>Question ${id}</p>`,
  options: ['a', 'b', 'c', 'd'],
  answer: 'a',
  points: 1,
  compulsory: true,
  difficulty: 'EASY',
  ...over,
});

const essay = (id: string, section: string) =>
  question(id, section, {
    questionType: 'ESSAY',
    options: [],
    answer: '',
    points: 4,
    rubric: { excellent: { criteria: '<p>Full</p>', points: 4 } },
  });

async function storedSet(id: string, teacher: string | null, subject: string, sections: Section[]) {
  await DB.put('subjects', { id: `sub-${subject}`, name: subject } as never, { queue: false });
  await DB.put(
    'questions',
    {
      id,
      status: 'APPROVED',
      paper: 'paper 1',
      subject: { id: `sub-${subject}`, name: subject },
      ...(teacher ? { teacher: { id: teacher } } : {}),
      sections,
      totalQuestions: sections.reduce((n, s) => n + s.questions.length, 0),
    } as never,
    { queue: false },
  );
}

/** Ada's and Tunde's sets, and one the administrator wrote. */
async function bank() {
  await storedSet('set-ada', 'ada', 'biology', [
    {
      id: 'S-bio',
      name: 'cells',
      type: 'ANY',
      instructions: '',
      questions: [essay('Q-e1', 'S-bio'), essay('Q-e2', 'S-bio'), question('Q-m1', 'S-bio')],
    },
  ]);
  await storedSet('set-tunde', 'tunde', 'physics', [
    {
      id: 'S-phy',
      name: 'motion',
      type: 'MCQ',
      instructions: '',
      questions: [question('Q-p1', 'S-phy')],
    },
  ]);
  await storedSet('set-admin', null, 'english', [
    {
      id: 'S-eng',
      name: 'grammar',
      type: 'MCQ',
      instructions: '',
      questions: [question('Q-g1', 'S-eng')],
    },
  ]);
}

const OWN_SECTION: Section = {
  id: 'S-own',
  name: 'Objectives',
  type: 'MCQ',
  instructions: '',
  questions: [],
};

function mountEditor(role: 'teacher' | 'admin'): HookWorld {
  return renderNewSetEditor(suite.client('no-token'), {
    role,
    personId: role === 'teacher' ? 'ada' : 'school-1',
    schoolId: 'school-1',
    sections: [OWN_SECTION],
  });
}

async function openImport() {
  await until(() => screen.queryByRole('dialog', { name: 'New Question' }) !== null);
  fireEvent.click(
    within(screen.getByRole('dialog', { name: 'New Question' })).getByRole('button', {
      name: 'Continue',
    }),
  );
  fireEvent.click(
    within(screen.getByRole('region', { name: 'Objectives' })).getByRole('button', {
      name: 'Import Questions',
    }),
  );
  return screen.getByRole('dialog', { name: 'Import Questions' });
}

const keptSections = (role = 'teacher', id = 'ada') =>
  JSON.parse(localStorage.getItem(draftKey(role, id))!).sections as Section[];

describe('the question bank', () => {
  test.each([
    ['teacher', 'My Questions', 'Search your questions...', ['Biology']],
    [
      'admin',
      'School Questions',
      "Search the school's questions...",
      ['Biology', 'English', 'Physics'],
    ],
  ] as const)(
    '%s: the bank tab %s lists only the sets this person may copy',
    async (role, tab, placeholder, subjects) => {
      await bank();
      mountEditor(role);
      const panel = await openImport();
      expect(within(panel).getByRole('tab', { name: tab }).getAttribute('aria-selected')).toBe(
        'true',
      );
      expect(within(panel).getByPlaceholderText(placeholder)).toBeTruthy();
      await until(
        () =>
          within(panel).queryByText(`Showing ${subjects.length} of ${subjects.length}`) !== null,
      );
      const shown = within(panel)
        .getAllByRole('listitem')
        .map((li) => li.textContent?.split(' · ')[0])
        .sort();
      expect(shown).toEqual(subjects);
    },
  );

  test('pages of 30, newest first: "Load more", then the next page on scrolling near the end', async () => {
    // 65 sets of Ada's, made a minute apart: paper 1 is the oldest, paper 65 the newest.
    await DB.put('subjects', { id: 'sub-biology', name: 'biology' } as never, { queue: false });
    await DB.bulkPut(
      'questions',
      Array.from({ length: 65 }, (_, i) => ({
        id: `set-${i + 1}`,
        status: 'APPROVED',
        paper: `paper ${i + 1}`,
        subject: { id: 'sub-biology', name: 'biology' },
        teacher: { id: 'ada' },
        sections: [],
        totalQuestions: 0,
        createdAt: new Date(Date.UTC(2026, 0, 1, 8, i)).toISOString(),
      })) as never,
      { queue: false },
    );
    mountEditor('teacher');
    const panel = await openImport();
    const papers = () =>
      within(panel)
        .getAllByRole('listitem')
        .map((li) => li.textContent!.match(/Paper (\d+)/)![1]);
    await until(() => within(panel).queryByText('Showing 30 of 65') !== null);
    expect(papers().slice(0, 2)).toEqual(['65', '64']);
    expect(papers().at(-1)).toBe('36');
    fireEvent.click(within(panel).getByRole('button', { name: 'Load more' }));
    await until(() => within(panel).queryByText('Showing 60 of 65') !== null);
    expect(papers().slice(28, 32)).toEqual(['37', '36', '35', '34']);
    // Two scrolls at the end while the last page loads ask for it once.
    const rows = within(panel).getByRole('list', { name: 'Question sets' });
    fireEvent.scroll(rows);
    fireEvent.scroll(rows);
    await until(() => within(panel).queryByText('Showing 65 of 65') !== null);
    expect(papers()).toEqual(Array.from({ length: 65 }, (_, i) => String(65 - i)));
    expect(within(panel).queryByRole('button', { name: 'Load more' })).toBeNull();
  });

  test('chosen questions keep their kinds in the opened section; a copied section gets new ids', async () => {
    await bank();
    mountEditor('teacher');
    let panel = await openImport();
    await until(() => within(panel).queryByText('Showing 1 of 1') !== null);
    fireEvent.click(within(panel).getByRole('button', { name: /Biology/ }));
    const copy = () =>
      within(panel).getByRole('button', { name: /^Copy .*Question/ }) as HTMLButtonElement;
    expect(copy().textContent).toBe('Copy Questions');
    expect(copy().disabled).toBe(true);
    fireEvent.click(within(panel).getByRole('checkbox', { name: 'Q1. Question Q-e1' }));
    expect(copy().textContent).toBe('Copy 1 Question');
    fireEvent.click(within(panel).getByRole('checkbox', { name: 'Q2. Question Q-e2' }));
    fireEvent.click(copy());
    expect(screen.queryByRole('dialog', { name: 'Import Questions' })).toBeNull();
    const [own] = keptSections();
    expect(own.questions.map((q) => [q.questionType, q.section, q.question])).toEqual([
      ['ESSAY', 'S-own', '<p>Question Q-e1</p>'],
      ['ESSAY', 'S-own', '<p>Question Q-e2</p>'],
    ]);
    expect(own.questions.map((q) => q.id)).not.toContain('Q-e1');

    fireEvent.click(
      within(screen.getByRole('region', { name: 'Objectives' })).getByRole('button', {
        name: 'Import Questions',
      }),
    );
    panel = screen.getByRole('dialog', { name: 'Import Questions' });
    await until(() => within(panel).queryByText('Showing 1 of 1') !== null);
    fireEvent.click(within(panel).getByRole('button', { name: /Biology/ }));
    fireEvent.click(within(panel).getByRole('button', { name: 'Copy as new section' }));
    const [, added] = keptSections();
    expect(added.name).toBe('cells');
    expect(added.id).not.toBe('S-bio');
    expect(added.questions).toHaveLength(3);
    expect(added.questions.every((q) => q.section === added.id && !q.id.startsWith('Q-'))).toBe(
      true,
    );
    expect(screen.getByRole('region', { name: 'cells' })).toBeTruthy();
  });
});

const LISTS = numberingXml([{ numId: 1, format: 'decimal' }]);

async function docx(body: string) {
  return bytesToBase64(await buildDocx(body, LISTS));
}

const VALID = [
  heading('Objectives'),
  para('What is the capital of Nigeria?', { list: { numId: 1 } }),
  para('A. Lagos'),
  para('B. Abuja'),
  para('C. Kano'),
  para('D. Ibadan'),
  para([run('Answer:', { bold: true }), run(' B')]),
].join('');

function pickDocument(path: string, base64: string) {
  host.on('plugin:dialog|open', () => path).on('plugin:fs|read_file', () => base64);
}

describe('a document', () => {
  test('one valid question: singular texts, and Import adds the section without review marks', async () => {
    pickDocument('/home/ada/Quiz One.docx', await docx(VALID));
    mountEditor('teacher');
    const panel = await openImport();
    fireEvent.click(within(panel).getByRole('tab', { name: 'Upload Document' }));
    fireEvent.click(within(panel).getByRole('button', { name: 'Choose Document' }));
    await until(
      () =>
        within(panel).queryByText('1 question found across 1 section. All items look valid.') !==
        null,
    );
    expect(host.callsOf('plugin:dialog|open')).toEqual([
      {
        options: {
          multiple: false,
          filters: [{ name: 'Question Document', extensions: ['docx', 'pdf'] }],
        },
      },
    ]);
    expect(host.callsOf('plugin:fs|read_file')).toEqual([{ path: '/home/ada/Quiz One.docx' }]);
    expect(within(panel).getByText('Quiz One.docx')).toBeTruthy();
    fireEvent.click(within(panel).getByRole('button', { name: 'Import 1 Question' }));
    const [, imported] = keptSections();
    expect(imported.name).toBe('Objectives');
    expect(imported.questions[0]).toMatchObject({ questionType: 'MCQ', answer: 'Abuja' });
    expect(Object.keys(imported.questions[0]).some((k) => k.startsWith('__'))).toBe(false);
    expect(localStorage.getItem(importDraftKey('teacher', 'ada'))).toBeNull();
  });

  test('the review outlives the panel; deleting every question disables Import', async () => {
    const invalid = VALID.replace('D. Ibadan', 'C. Kano');
    pickDocument('/tmp/quiz.docx', await docx(invalid));
    mountEditor('teacher');
    let panel = await openImport();
    fireEvent.click(within(panel).getByRole('tab', { name: 'Upload Document' }));
    fireEvent.click(within(panel).getByRole('button', { name: 'Choose Document' }));
    await until(
      () =>
        within(panel).queryByText(
          '1 question found across 1 section. 1 needs attention before import.',
        ) !== null,
    );
    expect(within(panel).getByText('Question should not have duplicate options')).toBeTruthy();
    cleanup();

    mountEditor('teacher');
    panel = await openImport();
    fireEvent.click(within(panel).getByRole('tab', { name: 'Upload Document' }));
    expect(within(panel).getByText('quiz.docx')).toBeTruthy();
    fireEvent.click(within(panel).getByRole('button', { name: 'Delete' }));
    expect(
      (within(panel).getByRole('button', { name: 'Import 0 Questions' }) as HTMLButtonElement)
        .disabled,
    ).toBe(true);
  });

  test('a stored review that is not JSON is removed', async () => {
    localStorage.setItem(importDraftKey('teacher', 'ada'), '{not json');
    mountEditor('teacher');
    const panel = await openImport();
    fireEvent.click(within(panel).getByRole('tab', { name: 'Upload Document' }));
    expect(within(panel).getByRole('button', { name: 'Choose Document' })).toBeTruthy();
    expect(localStorage.getItem(importDraftKey('teacher', 'ada'))).toBeNull();
  });

  test('a file that cannot be read is logged and its message shown; a new one can be chosen', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    pickDocument('/tmp/broken.pdf', bytesToBase64(new Uint8Array(64).fill(3)));
    mountEditor('teacher');
    const panel = await openImport();
    fireEvent.click(within(panel).getByRole('tab', { name: 'Upload Document' }));
    fireEvent.click(within(panel).getByRole('button', { name: 'Choose Document' }));
    await until(() => within(panel).queryByRole('alert') !== null);
    expect(within(panel).getByRole('alert').textContent).toBe(
      'Could not open this PDF for reading. Try re-saving it from your PDF editor, or use a .docx file instead.',
    );
    expect(logged.mock.calls.some((c) => c[0] === '[DocumentImportPanel] parse failed:')).toBe(
      true,
    );
    expect(within(panel).getByRole('button', { name: 'Choose Document' })).toBeTruthy();
  });

  test('a document with no questions says so', async () => {
    pickDocument('/tmp/letter.docx', await docx(para('Dear parents, the term ends on Friday.')));
    mountEditor('teacher');
    const panel = await openImport();
    fireEvent.click(within(panel).getByRole('tab', { name: 'Upload Document' }));
    fireEvent.click(within(panel).getByRole('button', { name: 'Choose Document' }));
    await until(() => within(panel).queryByRole('alert') !== null);
    expect(within(panel).getByRole('alert').textContent).toContain(
      'No questions could be recognized in this document.',
    );
  });
});
