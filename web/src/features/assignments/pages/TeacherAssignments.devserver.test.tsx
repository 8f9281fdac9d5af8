// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { teacherSyncConfigs } from '@/sync/operations/library';
import { setTeacher } from '@/ui/store/personSlices';
import { hookWorld, type HeldClient, type HookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { NO_CLASS_OFFLINE } from '../api/useAssignmentActions';
import { TeacherAssignments } from './TeacherAssignments';

const suite = pageServerSuite();

const CLASS = 'c1000000000000000000000a';
const SEC = 'a1000000000000000000000a';
const MATHS = 'b1000000000000000000000a';
const TEACHER = 'e1000000000000000000000a';

type Row = Record<string, unknown>;

interface Seeded {
  token: string;
  schoolId: string;
}

async function seed(assignments: Row[] = []): Promise<Seeded> {
  const seeded = await suite.server.seed({
    teachers: [
      {
        id: TEACHER,
        email: 'grace@school.test',
        password: 'teacherpass1',
        firstName: 'Grace',
        lastName: 'Eze',
        subjects: [{ subject: MATHS, classes: [SEC] }],
      },
    ],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
      subjects: [{ id: MATHS, name: 'mathematics' }],
      assignments,
    },
  });
  const schoolId = seeded.school.id;
  await DB.put('classes', { id: CLASS, schoolId, name: 'JSS 1', classNum: 0 } as never, {
    queue: false,
  });
  await DB.put('class_sections', { id: SEC, schoolId, classId: CLASS, section: 'A' } as never, {
    queue: false,
  });
  await DB.put('subjects', { id: MATHS, schoolId, name: 'mathematics' } as never, { queue: false });
  await DB.put(
    'subject_assignments',
    { id: 'sa1', schoolId, subjectId: MATHS, teacherId: TEACHER, classes: [SEC] } as never,
    { queue: false },
  );
  return { token: seeded.teachers[0].token, schoolId };
}

function mount(
  seeded: Seeded,
  { online, reachable = online }: { online: boolean; reachable?: boolean },
) {
  const handle = suite.client(seeded.token, { offline: !reachable });
  const world = hookWorld({
    online,
    client: handle.client as unknown as HeldClient,
    configs: teacherSyncConfigs(),
    auth: { id: TEACHER, type: 'teacher' },
  });
  world.store.dispatch(setTeacher({ id: TEACHER, school: { id: seeded.schoolId } } as never));
  const view = render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <TeacherAssignments />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return { world, view };
}

const toasted = (world: HookWorld, text: string) => () => world.toasts.some(([, m]) => m === text);
const button = (name: string) => screen.getByRole('button', { name });
const localRows = async () => (await DB.getAll('assignments')) as Row[];
const serverRows = async () =>
  ((await suite.server.control('GET', '/records?store=assignments')) as { records: Row[] }).records;

async function fillForm({
  title,
  withClass = true,
  dueDate,
}: {
  title: string;
  withClass?: boolean;
  dueDate?: string;
}) {
  await until(() => !!screen.queryByText('No assignments found.'));
  fireEvent.click(button('Create your first assignment'));
  const dialog = await screen.findByRole('dialog');
  fireEvent.change(within(dialog).getByLabelText('Title *'), { target: { value: title } });
  await until(() => within(dialog).queryAllByRole('option', { name: 'Mathematics' }).length > 0);
  fireEvent.change(within(dialog).getByLabelText('Subject'), { target: { value: MATHS } });
  if (withClass)
    fireEvent.change(within(dialog).getByLabelText('Class'), { target: { value: SEC } });
  if (dueDate !== undefined) {
    const due = within(dialog).getByLabelText('Due date');
    fireEvent.change(due, { target: { value: dueDate } });
    fireEvent.blur(due);
  }
  fireEvent.click(within(dialog).getByRole('button', { name: 'Create Assignment' }));
  return dialog;
}

describe('the teacher assignments page', () => {
  it('saves offline under a local id, then the server takes it and the row takes its id', async () => {
    const seeded = await seed();
    const offline = mount(seeded, { online: false });
    await fillForm({ title: 'Chapter 5 Homework' });
    await until(toasted(offline.world, 'Saved offline — will sync when online'));
    const [row] = await localRows();
    expect(row.id).toMatch(/^local_\d+$/);
    expect(row).toMatchObject({ isDirty: 1, classId: SEC, subjectId: MATHS, teacherId: TEACHER });
    await until(() => !screen.queryByRole('dialog'));
    expect(screen.getByRole('listitem', { name: 'Chapter 5 Homework' })).toBeTruthy();
    offline.view.unmount();

    // Back online, the page's first sync sends the queued row and the local copy is re-keyed.
    mount(seeded, { online: true });
    await until(async () => (await serverRows()).some((r) => r.title === 'Chapter 5 Homework'));
    const held = (await serverRows()).find((r) => r.title === 'Chapter 5 Homework')!;
    expect(held).toMatchObject({ class: SEC, subject: MATHS, teacher: TEACHER, status: 'DRAFT' });
    await until(async () => (await localRows()).some((r) => r.id === held.id));
    expect((await localRows()).filter((r) => String(r.id).startsWith('local_'))).toEqual([]);
  });

  it('keeps the form open offline without a class', async () => {
    const seeded = await seed();
    const { world } = mount(seeded, { online: false });
    const dialog = await fillForm({ title: 'No class', withClass: false });
    await until(toasted(world, NO_CLASS_OFFLINE));
    expect(screen.getByRole('dialog')).toBe(dialog);
    expect(await localRows()).toEqual([]);
  });

  it('creates online, keeping the answer clean', async () => {
    const seeded = await seed();
    const { world } = mount(seeded, { online: true });
    await fillForm({ title: 'Online one' });
    await until(toasted(world, 'Assignment created'));
    const [held] = await serverRows();
    expect(held).toMatchObject({ title: 'Online one', teacher: TEACHER });
    const local = (await localRows()).find((r) => r.id === held.id);
    expect(local).toMatchObject({ isDirty: 0, title: 'Online one' });
  });

  // The kept answer is the only copy for a while: a pull that carries the same version does not
  // replace it, so it must name the teacher, subject and term the list and its cards read.
  it('lists an assignment created online at once, and still after a pull of the same version', async () => {
    const seeded = await seed();
    const { world } = mount(seeded, { online: true });
    const syncButton = () => screen.queryByRole('button', { name: '↻ Sync' });
    await until(() => !!syncButton() && !world.engine().isSyncing());
    await fillForm({ title: 'Listed at once' });
    await until(toasted(world, 'Assignment created'));
    const [held] = await serverRows();
    expect(await DB.get('assignments', String(held.id))).toMatchObject({
      teacherId: TEACHER,
      subjectId: MATHS,
      classId: SEC,
      schoolId: seeded.schoolId,
    });
    const card = () => screen.queryByRole('listitem', { name: 'Listed at once' });
    await until(() => !!card()?.textContent?.includes('0 submitted'));

    const pulls = async () => (await suite.server.requests('GetTeacherAssignmentChanges')).length;
    const pulledBefore = await pulls();
    fireEvent.click(syncButton()!);
    await until(toasted(world, 'Syncing assignments…'));
    await until(() => !!syncButton());
    expect(await pulls()).toBeGreaterThan(pulledBefore);
    expect(card()?.textContent).toContain('0 submitted');
    expect(card()?.textContent).toContain('mathematics');
  });

  it('reads a due date typed without a time as that day, saying the time it takes', async () => {
    const seeded = await seed();
    const { world } = mount(seeded, { online: true });
    const dialog = await fillForm({ title: 'Due on a day', dueDate: '21/12/2026' });
    await until(toasted(world, 'Assignment created'));
    const [held] = await serverRows();
    expect(held.dueDate).toBe(new Date(2026, 11, 21, 0, 0).toISOString());
    expect(dialog.isConnected).toBe(false);
  });

  it('keeps the form and saves nothing while the due date is no date', async () => {
    const seeded = await seed();
    mount(seeded, { online: true });
    const dialog = await fillForm({ title: 'Never without its date', dueDate: '32/12/2026' });
    // The field's message sits in its label, after the field's name.
    const due = within(dialog).getByLabelText(/^Due date/) as HTMLInputElement;
    expect(within(dialog).getByRole('alert').textContent).toBe(
      '"32/12/2026" is not a date: write it as dd/mm/yyyy hh:mm',
    );
    expect(due.value).toBe('32/12/2026');
    expect(document.activeElement).toBe(due);
    expect(screen.getByRole('dialog')).toBe(dialog);
    expect(await serverRows()).toEqual([]);
    expect(await localRows()).toEqual([]);
  });

  it('says when "↻ Sync" fails and keeps the list it had', async () => {
    const seeded = await seed([
      { title: 'Fractions', status: 'DRAFT', class: SEC, subject: MATHS, teacher: TEACHER },
    ]);
    const { world } = mount(seeded, { online: true });
    await until(() => !!screen.queryByText('Fractions'));
    await until(
      () => !world.engine().isSyncing() && !(button('↻ Sync') as HTMLButtonElement).disabled,
    );
    // The first pass on opening worked: nothing was said about a failure.
    expect(world.toasts.some(([, m]) => m === 'Sync failed — showing cached data')).toBe(false);

    await suite.server.control('POST', '/fail', {
      operation: 'GetTeacherAssignmentChanges',
      code: 'FORBIDDEN',
      message: 'Not allowed',
    });
    fireEvent.click(button('↻ Sync'));
    await until(toasted(world, 'Syncing assignments…'));
    await until(toasted(world, 'Sync failed — showing cached data'));
    expect(screen.getByText('Fractions')).toBeTruthy();
  });

  it('keeps the assignment here when the request never arrives', async () => {
    const seeded = await seed();
    const { world } = mount(seeded, { online: true, reachable: false });
    await fillForm({ title: 'Lost on the way' });
    await until(toasted(world, 'Network error — saved offline'));
    const [row] = await localRows();
    expect(row).toMatchObject({ title: 'Lost on the way', isDirty: 1 });
    expect(String(row.id)).toMatch(/^local_/);
    expect(await serverRows()).toEqual([]);
  });

  it('reopens offline with responses allowed, and offers Delete on drafts and closed ones only', async () => {
    const seeded = await seed();
    for (const [id, title, status] of [
      ['a1', 'Closed one', 'CLOSED'],
      ['a2', 'Published one', 'PUBLISHED'],
      ['a3', 'Draft one', 'DRAFT'],
    ])
      await DB.put(
        'assignments',
        {
          id,
          title,
          status,
          schoolId: seeded.schoolId,
          teacherId: TEACHER,
          classId: SEC,
          allowResponses: 0,
        } as never,
        { queue: false },
      );
    const { world } = mount(seeded, { online: false });
    await until(() => !!screen.queryByRole('listitem', { name: 'Closed one' }));
    const card = (name: string) => within(screen.getByRole('listitem', { name }));
    expect(card('Closed one').queryByRole('button', { name: 'Delete' })).toBeTruthy();
    expect(card('Draft one').queryByRole('button', { name: 'Delete' })).toBeTruthy();
    expect(card('Published one').queryByRole('button', { name: 'Delete' })).toBeNull();

    fireEvent.click(card('Closed one').getByRole('button', { name: 'Reopen' }));
    await until(toasted(world, 'Assignment reopened. Students can submit again.'));
    expect(world.toasts.some(([, m]) => m === 'Will reopen when online')).toBe(true);
    const row = (await DB.get('assignments', 'a1')) as Row;
    expect(row).toMatchObject({ status: 'PUBLISHED', allowResponses: 1, isDirty: 1 });
  });

  it('deletes online once: the server archives it and no second delete is queued', async () => {
    const seeded = await seed([
      { title: 'Old draft', status: 'CLOSED', class: SEC, subject: MATHS, teacher: TEACHER },
    ]);
    const { world } = mount(seeded, { online: true });
    await until(() => !!screen.queryByRole('listitem', { name: 'Old draft' }));
    const [held] = await serverRows();
    fireEvent.click(
      within(screen.getByRole('listitem', { name: 'Old draft' })).getByRole('button', {
        name: 'Delete',
      }),
    );
    await until(() => screen.queryAllByRole('button', { name: 'Delete' }).length > 1);
    const buttons = screen.getAllByRole('button', { name: 'Delete' });
    await act(async () => fireEvent.click(buttons[buttons.length - 1]));
    await until(toasted(world, 'Assignment deleted'));
    expect((await serverRows()).find((r) => r.id === held.id)).toMatchObject({
      status: 'ARCHIVED',
    });
    expect(await DB.get('assignments', String(held.id))).toBeFalsy();
    await world.engine().syncOne('assignments');
    expect(await suite.server.requests('SyncTeacherAssignment')).toEqual([]);
  });

  describe('the grades dialog', () => {
    const AMINA = '51000000000000000000000a';
    const CHIDI = '51000000000000000000000b';

    async function withClass(seeded: Seeded, row: Row) {
      const students = [
        [AMINA, 'Amina', 'Bello'],
        [CHIDI, 'Chidi', 'Okafor'],
      ].map(([id, firstName, lastName]) => ({
        id,
        firstName,
        lastName,
        studentId: `S-${firstName}`,
      }));
      // The server holds the class too: an online page's first pull is a full one, which drops
      // the clean students the server lacks whenever it lands.
      await suite.server.control('POST', '/seed', {
        schoolId: seeded.schoolId,
        records: { students: students.map((s) => ({ ...s, class: SEC, subjects: [MATHS] })) },
      });
      for (const s of students)
        await DB.put(
          'students',
          { ...s, schoolId: seeded.schoolId, classId: SEC, subjectIds: [MATHS] } as never,
          { queue: false },
        );
      await DB.put(
        'assignments',
        {
          id: 'g1',
          title: 'Graded work',
          status: 'PUBLISHED',
          schoolId: seeded.schoolId,
          teacherId: TEACHER,
          classId: SEC,
          subjectId: MATHS,
          totalPoints: 10,
          ...row,
        } as never,
        { queue: false },
      );
    }

    async function openGrades() {
      await until(() => !!screen.queryByRole('listitem', { name: 'Graded work' }));
      fireEvent.click(
        within(screen.getByRole('listitem', { name: 'Graded work' })).getByRole('button', {
          name: 'Grade',
        }),
      );
      const dialog = await screen.findByRole('dialog');
      await until(() => !!within(dialog).queryByLabelText('Score for Chidi Okafor'));
      return dialog;
    }

    it('sends nothing and stays open while every score is blank', async () => {
      const seeded = await seed();
      await withClass(seeded, {});
      const { world } = mount(seeded, { online: true });
      const dialog = await openGrades();
      expect(dialog.textContent).toContain('Max score: 10 pts. Leave blank to skip a student.');
      expect(dialog.textContent).toContain('#S-Amina');
      fireEvent.click(within(dialog).getByRole('button', { name: 'Save Grades' }));
      await act(() => new Promise((r) => setTimeout(r, 100)));
      expect(screen.getByRole('dialog')).toBe(dialog);
      expect(await suite.server.requests('BulkUpsertGradeEntries')).toEqual([]);
      expect(world.toasts.filter(([, m]) => /grade/i.test(m))).toEqual([]);
    });

    it('offline merges the grades into the assignment by student and queues them', async () => {
      const seeded = await seed();
      await withClass(seeded, {
        gradeEntries: [
          {
            id: 'e1',
            student: AMINA,
            score: 4,
            maxScore: 10,
            feedback: 'Keep going',
            gradedAt: 'x',
          },
        ],
      });
      const { world } = mount(seeded, { online: false });
      const dialog = await openGrades();
      const amina = within(dialog).getByLabelText('Score for Amina Bello') as HTMLInputElement;
      expect(amina.value).toBe('4');
      fireEvent.change(amina, { target: { value: '7' } });
      fireEvent.change(within(dialog).getByLabelText('Score for Chidi Okafor'), {
        target: { value: '9' },
      });
      fireEvent.click(within(dialog).getByRole('button', { name: 'Save Grades' }));
      await until(toasted(world, '2 grade(s) saved'));
      expect(
        world.toasts.some(([, m]) => m === 'Grades saved locally — will sync when online'),
      ).toBe(true);
      await until(() => !screen.queryByRole('dialog'));
      const row = (await DB.get('assignments', 'g1')) as Row;
      expect(row.isDirty).toBe(1);
      const entries = row.gradeEntries as Row[];
      expect(entries).toHaveLength(2);
      expect(entries[0]).toMatchObject({
        id: 'e1',
        score: 7,
        feedback: 'Keep going',
        gradedAt: 'x',
      });
      expect(entries[1]).toMatchObject({ studentId: CHIDI, score: 9, maxScore: 10 });
      expect(typeof entries[1].gradedAt).toBe('string');
      expect(await suite.server.requests('BulkUpsertGradeEntries')).toEqual([]);
    });

    // Three saves and a pushed change through the engine: on two busy cores it needs more than
    // the file's default time.
    it('keeps one grade record through a re-grade offline and another online, the average following it', async () => {
      const WORK = '5a000000000000000000000a';
      const seeded = await seed([
        {
          id: WORK,
          title: 'Graded work',
          status: 'PUBLISHED',
          teacher: TEACHER,
          class: SEC,
          subject: MATHS,
          totalPoints: 20,
          gradeEntries: [],
          submissions: [],
        },
      ]);
      await withClass(seeded, { id: WORK, totalPoints: 20 });
      const { world } = mount(seeded, { online: true });
      const grade = async (scores: Record<string, string>) => {
        const dialog = await openGrades();
        for (const [name, score] of Object.entries(scores))
          fireEvent.change(within(dialog).getByLabelText(`Score for ${name}`), {
            target: { value: score },
          });
        world.toasts.splice(0);
        fireEvent.click(within(dialog).getByRole('button', { name: 'Save Grades' }));
        await until(() => world.toasts.some(([, m]) => / grade\(s\) saved$/.test(m)));
        await until(() => !screen.queryByRole('dialog'));
      };
      const serverState = async () => {
        const work = (await serverRows()).find((r) => r.id === WORK)!;
        const grades = (
          (await suite.server.control('GET', '/records?store=grades')) as { records: Row[] }
        ).records.filter((g) => !g._deleted && g.student === CHIDI);
        const entry = (work.gradeEntries as Row[]).find(
          (e) => ((e.student as Row | null)?.id ?? e.student) === CHIDI,
        );
        return { grades, entry, average: work.averageScore };
      };

      await grade({ 'Amina Bello': '10', 'Chidi Okafor': '12' });
      expect(await serverState()).toMatchObject({
        grades: [{ score: 12, percentage: 60 }],
        entry: { score: 12 },
        average: 55,
      });

      // The server's notice of the change brings the assignment back, as it stands there.
      await act(() => world.engine().syncOne('assignments'));
      // Offline: the re-grade waits on this computer, then the push carries it.
      world.setOnline(false);
      await grade({ 'Chidi Okafor': '14' });
      expect(world.toasts.map(([, m]) => m)).toContain(
        'Grades saved locally — will sync when online',
      );
      // The copy kept here, which the student page reads, says what the server will: 14 is 70%.
      const kept = (await DB.get('assignments', WORK)) as Row;
      expect((kept.gradeEntries as Row[])[1]).toMatchObject({ score: 14, percentage: 70 });
      world.setOnline(true);
      await act(() => world.engine().syncOne('assignments'));
      await until(async () => (await serverState()).entry?.score === 14);
      const afterPush = await serverState();
      expect(afterPush.grades).toHaveLength(1);
      expect(afterPush.grades[0]).toMatchObject({ score: 14, percentage: 70, assignment: WORK });
      expect(afterPush.entry).toMatchObject({ percentage: 70, gradeId: afterPush.grades[0].id });
      expect(afterPush.average).toBe(60);

      // Online again: the same record takes the new score, never a second one beside it.
      await grade({ 'Chidi Okafor': '15' });
      const afterOnline = await serverState();
      expect(afterOnline.grades).toHaveLength(1);
      expect(afterOnline.grades[0]).toMatchObject({ id: afterPush.grades[0].id, score: 15 });
      expect(afterOnline.entry).toMatchObject({ score: 15, percentage: 75 });
      expect(afterOnline.average).toBe(62.5);
    }, 90_000);
  });
});
