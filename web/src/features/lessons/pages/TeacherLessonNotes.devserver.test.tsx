// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The teacher's lesson notes against the devserver: the list and the week chooser, saving online
// and offline, a refused save, deleting, dictation, flags, the attached file and the scheme box.
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { setTeacher } from '@/ui/store/personSlices';
import { blobBytes } from '@test/support/blobBytes';
import { editorIn } from '@test/support/editorDom';
import { watchNewDownloads } from '@test/support/newDownloads';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { leadingName } from '@test/support/leadingName';
import { shows, until } from '@test/support/serverPageWorld';
import { speakInto } from '@test/support/speakInto';
import {
  editor,
  ID,
  lessonNotesWorld,
  SERVER_ID,
  toastSaid,
  type School,
  uploadLessonFile,
} from './lessonNotesWorld';

const suite = pageServerSuite();
const { school, gql, serverNotes, mount, syncAll, choose, syncedThenOffline } =
  lessonNotesWorld(suite);

const notesOf = (notes: Record<string, unknown>[]) => school({ notes });
const chooserLabels = () =>
  [...(screen.getByLabelText('New note') as HTMLSelectElement).options].slice(1).map((o) => o.text);
const writeFor = (value: string) =>
  fireEvent.change(screen.getByLabelText('New note'), { target: { value } });

/** Offline, the class chosen and the week 2 note being written. */
async function writingWeekTwoOffline() {
  const opened = await syncedThenOffline(await school());
  await choose();
  writeFor('2');
  act(() => {
    editorIn(editor('Week 2 — Lesson Note')).commands.insertContent('Counting in twos');
  });
  return opened;
}

const expectChoiceAndNoteKept = () => {
  expect((screen.getByLabelText('Subject') as HTMLSelectElement).value).toBe(ID.maths);
  expect((screen.getByLabelText('Class') as HTMLSelectElement).value).toBe(ID.jss1a);
  expect(within(editor('Week 2 — Lesson Note')).getByText('Counting in twos')).toBeTruthy();
};

let unspeak: (() => void) | null = null;
afterEach(() => {
  unspeak?.();
  unspeak = null;
  vi.restoreAllMocks();
});

describe("the teacher's lesson notes", { timeout: 180_000 }, () => {
  test('is titled "Lesson Notes" above its choice of class, subject and term', async () => {
    await mount(await school());
    const subject = await screen.findByLabelText('Subject');
    const title = screen.getByRole('heading', { level: 1, name: 'Lesson Notes' });
    expect(title.compareDocumentPosition(subject) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  test('lists notes with their files, and offers only free weeks', async () => {
    const s = await notesOf([
      { weekNumber: 2, content: '<p>Add <b>fractions</b></p>' },
      {
        weekNumber: 15,
        attachment: { url: 'http://files.test/plan.pdf', fileName: 'plan.pdf', kind: 'PDF' },
      },
    ]);
    const { world } = await mount(s);
    await syncAll(world);
    await choose();
    const week15 = await screen.findByRole('button', { name: leadingName('Week 15') });
    expect(within(week15).getByText('PDF file')).toBeTruthy();
    expect(within(week15).getByText('plan.pdf')).toBeTruthy();
    expect(
      within(screen.getByRole('button', { name: leadingName('Week 2') })).getByText(
        'Add fractions',
      ),
    ).toBeTruthy();
    // A card is named by what it shows: its week, its file and its first words are all heard.
    expect(screen.getByRole('button', { name: 'Week 2 Add fractions' })).toBeTruthy();
    expect(screen.getByRole('button', { name: /^Week 15 PDF file\b.*plan\.pdf/ })).toBeTruthy();
    expect(chooserLabels()).toEqual([
      'The whole term',
      'Week 1',
      ...Array.from({ length: 12 }, (_, i) => `Week ${i + 3}`),
    ]);
  });

  test('the arrow keys walk every week of "New note" without opening one; Enter opens the one shown', async () => {
    const s = await school();
    const { world } = await mount(s);
    await syncAll(world);
    await choose();
    const chooser = screen.getByLabelText('New note') as HTMLSelectElement;
    expect(chooser.value).toBe('');
    const noteOpen = () => screen.queryAllByRole('region', { name: /— Lesson Note$/ }).length > 0;
    // What the web view does for each Down on a closed select: the key, then the next option.
    for (const option of [...chooser.options].slice(1)) {
      fireEvent.keyDown(chooser, { key: 'ArrowDown' });
      fireEvent.change(chooser, { target: { value: option.value } });
      expect(noteOpen()).toBe(false);
      expect(chooser.value).toBe(option.value);
    }
    expect(chooser.selectedOptions[0].text).toBe('Week 15');
    fireEvent.keyDown(chooser, { key: 'ArrowUp' });
    fireEvent.change(chooser, { target: { value: '14' } });
    fireEvent.keyDown(chooser, { key: 'Enter' });
    expect(editor('Week 14 — Lesson Note')).toBeTruthy();
    expect(chooser.value).toBe('');
    // A Down that moved nothing holds nothing back: a choice from the open list opens at once.
    fireEvent.keyDown(chooser, { key: 'ArrowDown' });
    fireEvent.keyUp(chooser, { key: 'ArrowDown' });
    fireEvent.change(chooser, { target: { value: '1' } });
    expect(editor('Week 1 — Lesson Note')).toBeTruthy();
  });

  test('an offline save keeps the note here under a temporary id, queued for the server', async () => {
    const s = await school();
    const { world } = await syncedThenOffline(s);
    await choose();
    writeFor('3');
    unspeak = speakInto('Count in twos');
    fireEvent.click(
      within(editor('Week 3 — Lesson Note')).getByRole('button', { name: '🎙 Dictate' }),
    );
    fireEvent.click(await screen.findByRole('button', { name: '■ Stop dictation' }));
    await until(shows('Count in twos'));
    vi.spyOn(Date, 'now').mockReturnValue(1_800_000_000_000);
    fireEvent.click(within(editor('Week 3 — Lesson Note')).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, "Note saved — offline, will sync when you're back online"));
    const local = (await DB.get('lesson_notes', 'local_1800000000000')) as any;
    expect(local).toMatchObject({
      weekNumber: 3,
      content: '<p>Count in twos</p>',
      teacherId: s.ada.id,
    });
    expect((await DB.getPendingChanges('lesson_notes', 10)).map((c: any) => c.recordId)).toEqual([
      'local_1800000000000',
    ]);
    expect(screen.queryByRole('region', { name: 'Week 3 — Lesson Note' })).toBeNull();
    await screen.findByRole('button', { name: leadingName('Week 3') });
    expect(await serverNotes(s)).toEqual([]);
  });

  test('a re-read of the class lists that fails keeps the chosen class and the note being written', async () => {
    const { world } = await writingWeekTwoOffline();
    // The sync engine brings class sections; this computer's copy cannot be read that once.
    const getPage = DB.getPage.bind(DB);
    let refused = 0;
    vi.spyOn(DB, 'getPage').mockImplementation((store, ...rest) => {
      if (store !== 'class_sections' || refused > 0) return getPage(store, ...rest);
      refused += 1;
      return Promise.reject(new Error('disk I/O error'));
    });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    act(() =>
      world.emit('syncSuccess', {
        store: 'class_sections',
        pushed: 0,
        pulled: 1,
        pages: 1,
        wentOffline: false,
        skipped: 0,
      }),
    );
    // The pickers have been drawn with the failed read once its failure is logged.
    await until(() =>
      logged.mock.calls.some(([text]) => text === '[useTeacherTeachingOptions] load failed:'),
    );
    expectChoiceAndNoteKept();
  });

  // Her record as stored before her subjects' classes, or her subjects, came in; then as the
  // sync brings them.
  test.each([
    ['her classes', (maths: Record<string, any>) => [{ ...maths, classes: [] }]],
    ['the chosen subject', () => []],
  ])(
    'her own record read again, briefly without %s, keeps the note being written',
    async (_lacking, briefly) => {
      const { world } = await writingWeekTwoOffline();
      const teacher = world.store.getState().teacher.teacher as Record<string, any>;
      const maths = teacher.subjects[0];
      act(() => {
        world.store.dispatch(setTeacher({ ...teacher, subjects: briefly(maths) }));
      });
      act(() => {
        world.store.dispatch(setTeacher({ ...teacher, subjects: [maths] }));
      });
      expectChoiceAndNoteKept();
    },
  );

  test('online the answer is kept clean under its server id', async () => {
    const s = await notesOf([{ weekNumber: 1, content: '<p>Old</p>' }]);
    const { world } = await mount(s);
    await syncAll(world);
    await choose();
    writeFor('term');
    unspeak = speakInto('a < b');
    const dialog = editor('Whole term — Lesson Note');
    fireEvent.click(within(dialog).getByRole('button', { name: '🎙 Dictate' }));
    fireEvent.click(await within(dialog).findByRole('button', { name: '■ Stop dictation' }));
    await until(shows('a < b'));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, 'Note saved'));
    const held = (await serverNotes(s)).find((n) => n.weekNumber === null);
    expect(held).toMatchObject({ content: '<p>a &lt; b</p>', reviewStatus: 'PENDING' });
    expect(held.id).toMatch(SERVER_ID);
    expect(await DB.get('lesson_notes', held.id)).toMatchObject({ content: '<p>a &lt; b</p>' });
    expect(await DB.getPendingChanges('lesson_notes', 10)).toEqual([]);
    expect(chooserLabels()).not.toContain('The whole term');
  });

  test('a refused save keeps the editor and its text', async () => {
    const s = await notesOf([{ weekNumber: 4, content: '<p>Keep me</p>' }]);
    const { world } = await mount(s);
    await syncAll(world);
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 4') }));
    await suite.server.control('POST', '/fail', {
      operation: 'UpdateLessonNote',
      code: 'BAD_USER_INPUT',
      message: 'The note is too long.',
    });
    fireEvent.click(within(editor('Week 4 — Lesson Note')).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, 'The note is too long.'));
    expect(within(editor('Week 4 — Lesson Note')).getByText('Keep me')).toBeTruthy();
  });

  test('delete asks first: Cancel keeps the note, confirming offline queues its removal', async () => {
    const s = await notesOf([{ weekNumber: 6, content: '<p>Gone soon</p>' }]);
    const { world } = await syncedThenOffline(s);
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 6') }));
    const ask = "Delete this lesson note? This can't be undone.";
    fireEvent.click(within(editor('Week 6 — Lesson Note')).getByRole('button', { name: 'Delete' }));
    fireEvent.click(
      within(await screen.findByRole('alertdialog', { name: ask })).getByRole('button', {
        name: 'Cancel',
      }),
    );
    expect(screen.getByRole('region', { name: 'Week 6 — Lesson Note' })).toBeTruthy();
    expect(await DB.getPendingChanges('lesson_notes', 10)).toEqual([]);
    fireEvent.click(within(editor('Week 6 — Lesson Note')).getByRole('button', { name: 'Delete' }));
    fireEvent.click(
      within(await screen.findByRole('alertdialog', { name: ask })).getByRole('button', {
        name: 'Delete',
      }),
    );
    await until(toastSaid(world, "Note deleted — offline, will sync when you're back online"));
    expect(screen.queryByRole('button', { name: leadingName('Week 6') })).toBeNull();
    expect((await DB.getPendingChanges('lesson_notes', 10)).length).toBe(1);
  });

  test('flags show in a banner and are marked addressed without queuing a change', async () => {
    const flag = (id: string, comment: string) => ({
      id,
      comment,
      flaggedBy: 'x',
      flaggedAt: '2027-01-05T10:00:00Z',
      resolved: false,
    });
    const s = await notesOf([
      { weekNumber: 3, hasOpenFlag: true, flags: [flag('f1', 'Too short')] },
      { weekNumber: null, hasOpenFlag: true, flags: [flag('f2', 'Add the term plan')] },
    ]);
    const { world } = await mount(s);
    await syncAll(world);
    await choose();
    await until(shows('Admin flagged 2 notes'));
    expect(shows('Week 3: Too short')()).toBe(true);
    expect(shows('Whole term: Add the term plan')()).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Week 3: Too short' }));
    fireEvent.click(
      within(editor('Week 3 — Lesson Note')).getByRole('button', { name: 'Mark as Addressed' }),
    );
    await until(shows('Admin flagged 1 note'));
    const week3 = (await serverNotes(s)).find((n) => n.weekNumber === 3);
    expect((await DB.get('lesson_notes', week3.id)) as any).toMatchObject({ hasOpenFlag: 0 });
    expect(await DB.getPendingChanges('lesson_notes', 10)).toEqual([]);
    void world;
  });
});

describe("a note's attached file", { timeout: 180_000 }, () => {
  async function uploadedNote(s: School, name: string, bytes: string, week = 5) {
    const attachment = await uploadLessonFile(suite.server.url, s.ada.token, name, bytes);
    const result = await gql(
      s.ada.token,
      'mutation($i: ImportLessonNotesInput!) { importLessonNotes(input: $i) { saved { id attachment { url } } } }',
      {
        i: {
          classSections: [ID.jss1a],
          subject: ID.maths,
          term: ID.term,
          attachment,
          weeks: [{ weekNumber: week, content: '' }],
          overwrite: true,
        },
      },
    );
    return result.saved[0] as { id: string; attachment: { url: string } };
  }

  test('a kept copy opens offline under its stored name and type; unticking removes it', async () => {
    const s = await school();
    const note = await uploadedNote(s, 'plan.pdf', '%PDF-1.4 first');
    const online = await mount(s);
    await syncAll(online.world);
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 5') }));
    const keep = within(editor('Week 5 — Lesson Note')).getByRole('checkbox', {
      name: 'Keep a copy on this computer',
    });
    fireEvent.click(keep);
    await until(() => (keep as HTMLInputElement).checked);
    expect(await DB.get('lesson_note_files', note.id)).toMatchObject({
      url: note.attachment.url,
      fileName: 'plan.pdf',
      mimeType: 'application/pdf',
    });

    cleanup();
    await mount(s, { online: false });
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 5') }));
    const tray = watchNewDownloads();
    fireEvent.click(
      within(editor('Week 5 — Lesson Note')).getByRole('button', { name: 'Open file' }),
    );
    await until(() => !!tray.named('plan.pdf'));
    expect(tray.named('plan.pdf')?.blob?.type).toBe('application/pdf');
    expect(new TextDecoder().decode(await blobBytes(tray.named('plan.pdf')!.blob!))).toBe(
      '%PDF-1.4 first',
    );
    tray.stop();

    const box = within(editor('Week 5 — Lesson Note')).getByRole('checkbox', {
      name: 'Keep a copy on this computer',
    });
    await until(() => (box as HTMLInputElement).checked);
    fireEvent.click(box);
    await until(() => !(box as HTMLInputElement).checked);
    expect(await DB.get('lesson_note_files', note.id)).toBeFalsy();
  });

  test('a copy of an older file does not count; without a copy offline the file needs a connection', async () => {
    const s = await school();
    const note = await uploadedNote(s, 'plan.pdf', '%PDF-1.4 first');
    const online = await mount(s);
    await syncAll(online.world);
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 5') }));
    const keep = within(editor('Week 5 — Lesson Note')).getByRole('checkbox', {
      name: 'Keep a copy on this computer',
    });
    fireEvent.click(keep);
    await until(() => (keep as HTMLInputElement).checked);

    // The teacher uploads a new file for the week from another computer.
    await uploadedNote(s, 'plan2.pdf', '%PDF-1.4 second');
    await act(() => online.world.engine().syncOne('lesson_notes'));
    fireEvent.click(within(editor('Week 5 — Lesson Note')).getByRole('button', { name: 'Cancel' }));
    await until(
      () =>
        !!within(screen.getByRole('button', { name: leadingName('Week 5') })).queryByText(
          'plan2.pdf',
        ),
    );
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 5') }));
    const fresh = within(editor('Week 5 — Lesson Note')).getByRole('checkbox', {
      name: 'Keep a copy on this computer',
    });
    await until(() => !(fresh as HTMLInputElement).checked);
    const tray = watchNewDownloads();
    fireEvent.click(
      within(editor('Week 5 — Lesson Note')).getByRole('button', { name: 'Open file' }),
    );
    await until(() => !!tray.named('plan2.pdf'));
    expect(new TextDecoder().decode(await blobBytes(tray.named('plan2.pdf')!.blob!))).toBe(
      '%PDF-1.4 second',
    );
    tray.stop();

    cleanup();
    await mount(s, { online: false });
    await choose();
    fireEvent.click(await screen.findByRole('button', { name: leadingName('Week 5') }));
    fireEvent.click(
      within(editor('Week 5 — Lesson Note')).getByRole('button', { name: 'Open file' }),
    );
    await until(
      shows("The file couldn't be fetched. It needs a connection the first time; try again."),
    );
    void note;
  });
});

describe('the scheme box of the note editor', { timeout: 180_000 }, () => {
  test('asks for what the week still needs, and fills the scheme after the save', async () => {
    const s = await school();
    await gql(
      s.ada.token,
      'mutation($i: GetOrCreateSchemeOfWorkInput!) { getOrCreateSchemeOfWork(input: $i) { id } }',
      {
        i: { subject: ID.maths, classGrade: 0, term: ID.term },
      },
    );
    const { world } = await mount(s);
    await syncAll(world);
    await choose();
    writeFor('2');
    await until(shows('The scheme of work has no topic for this week yet.'));
    const dialog = editor('Week 2 — Lesson Note');
    fireEvent.change(within(dialog).getByLabelText('Topic'), { target: { value: '  Fractions ' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await until(toastSaid(world, 'Scheme of work filled for week 2.'));
    const [request] = await suite.server.requests('FillSchemeWeeks');
    expect((request.variables as any).input.weeks).toEqual([
      { weekNumber: 2, topic: 'Fractions', objective: '' },
    ]);

    await screen.findByRole('button', { name: leadingName('Week 2') });
    expect(chooserLabels()).not.toContain('Week 2');
  });
});
