// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The administrator's spot check against the devserver: approving in each mode, in bulk and one
// by one, clearing the only open flag, sending back with a reason, and whole-term notes.
import { ApolloProvider } from '@apollo/client';
import { fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, test } from 'vitest';
import { DB } from '@/db';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { setSchool } from '@/ui/store';
import { blobBytes } from '@test/support/blobBytes';
import { watchNewDownloads } from '@test/support/newDownloads';
import { channelRecorder } from '@test/support/channelRecorder';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { AdminLessonNoteSpotCheck } from './AdminLessonNoteSpotCheck';
import { uploadLessonFile } from './lessonNotesWorld';

const suite = pageServerSuite();

const ID = {
  maths: 'c0ffee000000000000000901',
  term: 'c0ffee000000000000000902',
  jss1: 'c0ffee000000000000000903',
  jss1a: 'c0ffee000000000000000904',
  english: 'c0ffee000000000000000905',
  session: 'c0ffee000000000000000906',
  oldSession: 'c0ffee000000000000000907',
  oldTerm: 'c0ffee000000000000000908',
};

/**
 * Notes of Ada (or of Ben, with `teacher: 'ben'`) in JSS 1 A, mathematics, the first term of
 * 2026 unless they say otherwise. The administrator's own stores (teachers, subjects, sessions
 * and terms) are on this computer already, as a sync leaves them.
 */
async function school(notes: Record<string, unknown>[]) {
  const terms = [
    {
      id: ID.term,
      session: ID.session,
      name: 'First Term',
      start: '2027-01-04',
      end: '2027-03-26',
    },
    { id: ID.oldTerm, session: ID.oldSession, name: 'Third Term' },
  ];
  const seeded = await suite.server.seed({
    school: { email: 'office@school.test', password: 'adminpass', name: 'Hill Top' },
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
      { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
    ],
    records: {
      subjects: [
        { id: ID.maths, name: 'Mathematics' },
        { id: ID.english, name: 'English' },
      ],
      sessions: [
        { id: ID.session, year: 2026, currentTerm: 0 },
        { id: ID.oldSession, year: 2025, currentTerm: 0 },
      ],
      terms,
      classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
      class_sections: [{ id: ID.jss1a, class: ID.jss1, section: 'A' }],
    },
  });
  const [ada, ben] = seeded.teachers;
  const ids = await seedNotes(seeded.school.id, { ada: ada.id, ben: ben.id }, notes);
  await DB.bulkPut(
    'teachers',
    [
      { id: ada.id, firstName: 'Ada', lastName: 'Obi', email: 'ada@school.test', role: 'TEACHER' },
      { id: ben.id, firstName: 'Ben', lastName: 'Eze', email: 'ben@school.test', role: 'TEACHER' },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'subjects',
    [
      { id: ID.maths, name: 'Mathematics' },
      { id: ID.english, name: 'English' },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'sessions',
    [
      { id: ID.session, year: 2026, currentTerm: 0, terms: [{ id: ID.term }] },
      { id: ID.oldSession, year: 2025, currentTerm: 0, terms: [{ id: ID.oldTerm }] },
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'terms',
    terms.map((t) => ({ id: t.id, name: t.name, session: { id: t.session } })),
    { queue: false },
  );
  return { schoolId: seeded.school.id, admin: seeded.school.token, ada, ben, ids };
}

async function seedNotes(
  schoolId: string,
  teachers: { ada: string; ben: string },
  notes: Record<string, unknown>[],
) {
  if (!notes.length) return [];
  const made = await suite.server.control<{ records: Record<string, string[]> }>('POST', '/seed', {
    schoolId,
    records: {
      lesson_notes: notes.map(({ teacher, ...n }) => ({
        teacher: teacher === 'ben' ? teachers.ben : teachers.ada,
        classSection: ID.jss1a,
        subject: ID.maths,
        term: ID.term,
        content: '<p>Plan</p>',
        flags: [],
        hasOpenFlag: false,
        reviewStatus: 'PENDING',
        ...n,
      })),
    },
  });
  return made.records.lesson_notes;
}
type School = Awaited<ReturnType<typeof school>>;

function mount(s: School) {
  const channel = channelRecorder();
  channel.store.dispatch(setSchool({ id: s.schoolId }));
  render(
    <ApolloProvider client={suite.client(s.admin).client}>
      <channel.wrapper>
        <OnlineFlagProvider online>
          <MemoryRouter>
            <AdminLessonNoteSpotCheck />
          </MemoryRouter>
        </OnlineFlagProvider>
      </channel.wrapper>
    </ApolloProvider>,
  );
  return channel;
}

const row = (heading: string) => screen.getByRole('listitem', { name: heading });
const statusAt = async () => {
  const { records } = await suite.server.control<{ records: any[] }>(
    'GET',
    '/records?store=lesson_notes',
  );
  return Object.fromEntries(records.map((r) => [r.weekNumber ?? 'term', r.reviewStatus]));
};

describe('the lesson-note spot check', { timeout: 180_000 }, () => {
  test('approving in "To Approve" removes the note; in "Browse" it stays approved', async () => {
    const s = await school([{ weekNumber: 1 }, { weekNumber: 2 }, { weekNumber: null }]);
    const channel = mount(s);
    await screen.findByRole('listitem', { name: 'Week 1 · Mathematics' });
    expect(row('Whole term · Mathematics')).toBeTruthy();
    fireEvent.click(within(row('Week 1 · Mathematics')).getByRole('button', { name: 'Approve' }));
    await until(() => !screen.queryByRole('listitem', { name: 'Week 1 · Mathematics' }));
    expect(channel.messages).toContain('success: Approved. Students can see it now.');
    expect((await statusAt())[1]).toBe('APPROVED');

    fireEvent.click(screen.getByRole('button', { name: 'Browse' }));
    await screen.findByRole('listitem', { name: 'Week 1 · Mathematics' });
    fireEvent.click(within(row('Week 2 · Mathematics')).getByRole('button', { name: 'Approve' }));
    await until(() => !!within(row('Week 2 · Mathematics')).queryByText('Approved'));
    expect(within(row('Week 2 · Mathematics')).queryByRole('checkbox')).toBeNull();
  });

  test('"Approve all" asks first and approves every note shown', async () => {
    const s = await school([{ weekNumber: 1 }, { weekNumber: 2 }, { weekNumber: 3 }]);
    const channel = mount(s);
    fireEvent.click(await screen.findByRole('button', { name: 'Approve all 3' }));
    const ask = 'Approve the 3 lesson notes shown? Students and parents will see them.';
    fireEvent.click(
      within(await screen.findByRole('alertdialog', { name: ask })).getByRole('button', {
        name: 'Approve all',
      }),
    );
    await until(shows('No lesson notes waiting for approval.'));
    expect(channel.messages).toContain('success: 3 lesson notes approved.');
    expect(await statusAt()).toEqual({ 1: 'APPROVED', 2: 'APPROVED', 3: 'APPROVED' });
  });

  test('dismissing the only open flag takes the note off "Open Flags"', async () => {
    const flag = {
      id: 'f1',
      comment: 'Too short',
      flaggedBy: 'x',
      flaggedAt: '2027-01-05T10:00:00Z',
      resolved: false,
    };
    const s = await school([{ weekNumber: null, hasOpenFlag: true, flags: [flag] }]);
    mount(s);
    await screen.findByRole('listitem', { name: 'Whole term · Mathematics' });
    fireEvent.click(screen.getByRole('button', { name: 'Open Flags' }));
    await until(shows('Too short'));
    fireEvent.click(
      within(row('Whole term · Mathematics')).getByRole('button', { name: 'Dismiss Flag' }),
    );
    await until(shows('No open flags.'));
  });

  test('"Send back" trims the reason; the dialog names the whole term', async () => {
    const s = await school([{ weekNumber: null }]);
    const channel = mount(s);
    await screen.findByRole('listitem', { name: 'Whole term · Mathematics' });
    fireEvent.click(
      within(row('Whole term · Mathematics')).getByRole('button', { name: 'Send back' }),
    );
    const dialog = await screen.findByRole('dialog', { name: 'Send back JSS 1 A ·Whole term' });
    fireEvent.change(within(dialog).getByLabelText('What should the teacher change?'), {
      target: { value: '  Add examples  ' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Send back' }));
    await until(() => channel.messages.includes('success: Sent back to the teacher.'));
    const { records } = await suite.server.control<{ records: any[] }>(
      'GET',
      '/records?store=lesson_notes',
    );
    expect(records[0]).toMatchObject({ reviewStatus: 'RETURNED', reviewNote: 'Add examples' });
  });
});

const lastRequest = async (operation: string) =>
  ((await suite.server.requests(operation)).at(-1)?.variables as any)?.input;
const shownHeadings = () =>
  screen.queryAllByRole('listitem').map((item) => item.getAttribute('aria-label'));
/** Chooses once the choice is offered: teachers, subjects and sessions load from this computer. */
async function choose(label: string, value: string) {
  const select = screen.getByLabelText(label) as HTMLSelectElement;
  await until(() => [...select.options].some((o) => o.value === value));
  fireEvent.change(select, { target: { value } });
}

describe('browsing the notes', { timeout: 180_000 }, () => {
  test('teacher, subject and term are asked of the server; a session alone is kept here', async () => {
    const s = await school([
      { weekNumber: 1 },
      {
        weekNumber: 2,
        teacher: 'ben',
        subject: ID.english,
        reviewStatus: 'RETURNED',
        reviewNote: 'Add examples',
      },
      { weekNumber: 3, term: ID.oldTerm, reviewStatus: 'APPROVED' },
    ]);
    mount(s);
    await screen.findByRole('listitem', { name: 'Week 1 · Mathematics' });
    expect(shownHeadings()).toEqual(['Week 1 · Mathematics']);
    fireEvent.click(screen.getByRole('button', { name: 'Browse' }));
    await until(() => shownHeadings().length === 3);
    const returned = row('Week 2 · English');
    expect(within(returned).getByText('Sent back')).toBeTruthy();
    expect(
      within(returned).getByText(/^JSS 1 A · Updated .+ · Sent back: Add examples$/),
    ).toBeTruthy();
    expect(within(row('Week 3 · Mathematics')).getByText('Approved')).toBeTruthy();
    expect(within(row('Week 3 · Mathematics')).queryByRole('checkbox')).toBeNull();

    await choose('Teacher', s.ada.id);
    await until(() => shownHeadings().length === 2);
    expect(shownHeadings().sort()).toEqual(['Week 1 · Mathematics', 'Week 3 · Mathematics']);
    expect(await lastRequest('GetLessonNotes')).toMatchObject({ teacher: s.ada.id, limit: 100 });

    await choose('Subject', ID.english);
    await until(shows('No lesson notes match the current filters.'));
    await choose('Subject', '');
    await until(() => shownHeadings().length === 2);

    await choose('Session', ID.oldSession);
    await until(() => shownHeadings().length === 1);
    expect(shownHeadings()).toEqual(['Week 3 · Mathematics']);
    expect(await lastRequest('GetLessonNotes')).not.toHaveProperty('term');

    await choose('Term', ID.oldTerm);
    await until(async () => (await lastRequest('GetLessonNotes'))?.term === ID.oldTerm);
    expect(await lastRequest('GetLessonNotes')).toMatchObject({
      teacher: s.ada.id,
      term: ID.oldTerm,
      sortBy: 'updatedAt',
      sortOrder: 'DESC',
    });
    expect(shownHeadings()).toEqual(['Week 3 · Mathematics']);
  });
});

describe('reading a note', { timeout: 180_000 }, () => {
  test('the reader shows the whole note and opens its file; approving there closes it', async () => {
    const s = await school([]);
    const attachment = await uploadLessonFile(
      suite.server.url,
      s.ada.token,
      'plan.pdf',
      '%PDF-1.4 plan',
    );
    await seedNotes(s.schoolId, { ada: s.ada.id, ben: s.ben.id }, [
      { weekNumber: 2, content: '<p>Add <b>fractions</b> of a cake</p>', attachment },
    ]);
    const channel = mount(s);
    await screen.findByRole('listitem', { name: 'Week 2 · Mathematics' });
    expect(
      within(row('Week 2 · Mathematics')).getByRole('button', { name: 'Open PDF file: plan.pdf' }),
    ).toBeTruthy();
    fireEvent.click(within(row('Week 2 · Mathematics')).getByTitle('Read the whole note'));
    const reader = screen.getByRole('dialog', { name: 'Week 2 · Mathematics' });
    expect(within(reader).getByText('JSS 1 A')).toBeTruthy();
    expect(within(reader).getByText('fractions').tagName).toBe('B');
    expect(within(reader).getByText('plan.pdf')).toBeTruthy();

    const tray = watchNewDownloads();
    fireEvent.click(within(reader).getByRole('button', { name: 'Open file' }));
    await until(() => !!tray.named('plan.pdf'));
    tray.stop();
    expect(new TextDecoder().decode(await blobBytes(tray.named('plan.pdf')!.blob!))).toBe(
      '%PDF-1.4 plan',
    );

    fireEvent.click(within(reader).getByRole('button', { name: 'Approve' }));
    await until(() => !screen.queryByRole('dialog', { name: 'Week 2 · Mathematics' }));
    expect(channel.messages).toContain('success: Approved. Students can see it now.');
    expect(shownHeadings()).toEqual([]);
    expect(await statusAt()).toEqual({ 2: 'APPROVED' });
  });

  test('a whole-term note is named so in the reader and both dialogs; flagging tells the teacher', async () => {
    const s = await school([{ weekNumber: null, content: '<p>Term plan</p>' }]);
    mount(s);
    await screen.findByRole('listitem', { name: 'Whole term · Mathematics' });
    fireEvent.click(
      within(row('Whole term · Mathematics')).getByRole('button', { name: 'Read note' }),
    );
    const reader = screen.getByRole('dialog', { name: 'Whole term · Mathematics' });
    expect(within(reader).getByText('Term plan')).toBeTruthy();
    fireEvent.click(within(reader).getByRole('button', { name: 'Send back' }));
    expect(screen.queryByRole('dialog', { name: 'Whole term · Mathematics' })).toBeNull();
    const back = screen.getByRole('dialog', { name: 'Send back JSS 1 A ·Whole term' });
    fireEvent.click(within(back).getByRole('button', { name: 'Cancel' }));

    fireEvent.click(within(row('Whole term · Mathematics')).getByRole('button', { name: 'Flag' }));
    const flag = screen.getByRole('dialog', { name: 'Flag JSS 1 A ·Whole term' });
    const send = within(flag).getByRole('button', { name: 'Flag Note' }) as HTMLButtonElement;
    const comment = within(flag).getByLabelText("What's off about this note?");
    fireEvent.change(comment, { target: { value: '   ' } });
    expect(send.disabled).toBe(true);
    fireEvent.change(comment, { target: { value: '  Too short  ' } });
    fireEvent.click(send);
    await until(() => !screen.queryByRole('dialog', { name: 'Flag JSS 1 A ·Whole term' }));
    const flagged = row('Whole term · Mathematics');
    expect(within(flagged).getByText('Flagged')).toBeTruthy();
    expect(flagged.textContent).toContain('Open flag: Too short');
    expect(within(flagged).getByRole('button', { name: 'Dismiss Flag' })).toBeTruthy();
    expect(await lastRequest('FlagLessonNote')).toEqual({
      id: s.ids[0],
      comment: 'Too short',
      flaggedById: s.schoolId,
      flaggedByModel: 'School',
    });
  });
});

describe('approving selected notes', { timeout: 180_000 }, () => {
  const ask = (text: string) => screen.findByRole('alertdialog', { name: text });
  const approveSelected = () => screen.getByRole('button', { name: /^Approve (\d+ )?selected$/ });

  test('"Approve k selected" asks with the count and approves only the ticked notes', async () => {
    const s = await school([{ weekNumber: 1 }, { weekNumber: 2 }, { weekNumber: 3 }]);
    const channel = mount(s);
    await screen.findByRole('listitem', { name: 'Week 1 · Mathematics' });
    expect([
      approveSelected().textContent,
      (approveSelected() as HTMLButtonElement).disabled,
    ]).toEqual(['Approve selected', true]);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Select Week 1 · Mathematics' }));
    fireEvent.click(screen.getByRole('button', { name: 'Approve 1 selected' }));
    const one = 'Approve 1 lesson note? Students and parents will see it.';
    fireEvent.click(within(await ask(one)).getByRole('button', { name: 'Cancel' }));
    expect(await statusAt()).toEqual({ 1: 'PENDING', 2: 'PENDING', 3: 'PENDING' });

    fireEvent.click(screen.getByRole('button', { name: 'Approve 1 selected' }));
    fireEvent.click(within(await ask(one)).getByRole('button', { name: 'Approve' }));
    await until(() => !shownHeadings().includes('Week 1 · Mathematics'));
    expect(channel.messages).toContain('success: Approved. Students can see it now.');
    expect(approveSelected().textContent).toBe('Approve selected');

    fireEvent.click(screen.getByRole('button', { name: 'Select all waiting' }));
    fireEvent.click(screen.getByRole('button', { name: 'Approve 2 selected' }));
    const two = 'Approve 2 lesson notes? Students and parents will see them.';
    fireEvent.click(within(await ask(two)).getByRole('button', { name: 'Approve' }));
    await until(shows('No lesson notes waiting for approval.'));
    expect(channel.messages).toContain('success: 2 lesson notes approved.');
    expect(await statusAt()).toEqual({ 1: 'APPROVED', 2: 'APPROVED', 3: 'APPROVED' });
  });

  test('a refused approval leaves the list and the ticks as they were', async () => {
    const s = await school([{ weekNumber: 1 }, { weekNumber: 2 }]);
    const channel = mount(s);
    await screen.findByRole('listitem', { name: 'Week 1 · Mathematics' });
    fireEvent.click(screen.getByRole('button', { name: 'Select all waiting' }));
    await suite.server.control('POST', '/fail', {
      operation: 'ApproveLessonNotes',
      code: 'FORBIDDEN',
      message: 'Approvals are paused.',
    });
    fireEvent.click(screen.getByRole('button', { name: 'Approve 2 selected' }));
    const two = 'Approve 2 lesson notes? Students and parents will see them.';
    fireEvent.click(within(await ask(two)).getByRole('button', { name: 'Approve' }));
    await until(() => channel.messages.includes('error: Approvals are paused.'));
    expect(shownHeadings()).toHaveLength(2);
    expect(screen.getByRole('button', { name: 'Approve 2 selected' })).toBeTruthy();
    expect(await statusAt()).toEqual({ 1: 'PENDING', 2: 'PENDING' });
  });

  test('notes a filter hides are left out of the selection approved', async () => {
    const s = await school([
      { weekNumber: 1 },
      { weekNumber: 2, teacher: 'ben' },
      { weekNumber: 3, reviewStatus: 'APPROVED' },
    ]);
    mount(s);
    await screen.findByRole('listitem', { name: 'Week 1 · Mathematics' });
    fireEvent.click(screen.getByRole('button', { name: 'Browse' }));
    await until(() => shownHeadings().length === 3);
    fireEvent.click(screen.getByRole('button', { name: 'Select all waiting' }));
    expect(approveSelected().textContent).toBe('Approve 2 selected');
    await choose('Teacher', s.ada.id);
    await until(() => !shownHeadings().includes('Week 2 · Mathematics'));
    fireEvent.click(screen.getByRole('button', { name: 'Approve 1 selected' }));
    const one = 'Approve 1 lesson note? Students and parents will see it.';
    fireEvent.click(within(await ask(one)).getByRole('button', { name: 'Approve' }));
    await until(() => !!within(row('Week 1 · Mathematics')).queryByText('Approved'));
    const [request] = await suite.server.requests('ApproveLessonNotes');
    expect((request.variables as any).ids).toEqual([s.ids[0]]);
    expect(await statusAt()).toEqual({ 1: 'APPROVED', 2: 'PENDING', 3: 'APPROVED' });
  });
});
