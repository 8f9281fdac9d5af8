// @vitest-environment page
import { fireEvent, screen, within } from '@testing-library/react';
import { Route, Routes } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { ClassContext } from '@/ui/classArea/ClassContext';
import { setSchool } from '@/ui/store/schoolSlice';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { ClassAssignments } from './ClassAssignments';
import { StudentAssignments } from './StudentAssignments';

const suite = pageServerSuite();

const CLASS = 'c4000000000000000000000a';
const SEC = 'a4000000000000000000000a';
const MATHS = 'b4000000000000000000000a';
const TEACHER = 'e4000000000000000000000a';
const AMINA = '54000000000000000000000a';
const HOUR = 3_600_000;

type Row = Record<string, unknown>;

async function seed(serverAssignments: Row[] = []) {
  const seeded = await suite.server.seed({
    teachers: [
      {
        id: TEACHER,
        email: 'grace@school.test',
        password: 'teacherpass1',
        firstName: 'Grace',
        lastName: 'Eze',
      },
    ],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      students: [{ id: AMINA, firstName: 'Amina', lastName: 'Bello', class: SEC }],
      assignments: serverAssignments,
    },
  });
  return { token: seeded.school.token, schoolId: seeded.school.id };
}

const localRows = async (schoolId: string, rows: Row[]) => {
  for (const row of rows)
    await DB.put(
      'assignments',
      {
        schoolId,
        classId: SEC,
        subjectId: MATHS,
        teacherId: TEACHER,
        status: 'PUBLISHED',
        ...row,
      } as never,
      { queue: false },
    );
};

/** Local midnight `days` from today, plus `hours`. */
const at = (days: number, hours: number) => {
  const d = new Date();
  return (
    new Date(d.getFullYear(), d.getMonth(), d.getDate() + days, 0, 0, 0, 0).getTime() + hours * HOUR
  );
};

function mountClassView(seeded: { token: string; schoolId: string }, online: boolean) {
  return mountServerPage(
    suite,
    seeded.token,
    <ClassContext.Provider
      value={{ classSectionId: SEC, schoolId: seeded.schoolId, studentBasePath: '/admin/students' }}
    >
      <ClassAssignments />
    </ClassContext.Provider>,
    { online, prepare: (store) => store.dispatch(setSchool({ id: seeded.schoolId } as never)) },
  );
}

const cardTitles = () =>
  screen
    .queryAllByRole('listitem')
    .map((li) => li.getAttribute('aria-label'))
    .filter(Boolean)
    .sort();

describe('the class assignments view', () => {
  it('lists for "Tomorrow" what is due between the next two local midnights', async () => {
    const seeded = await seed();
    await localRows(seeded.schoolId, [
      { id: 't0', title: 'Late tonight', dueDate: new Date(at(0, 23.5)).toISOString() },
      { id: 't1', title: 'Just after midnight', dueDate: new Date(at(1, 0.25)).toISOString() },
      { id: 't2', title: 'Tomorrow evening', dueDate: new Date(at(1, 23.5)).toISOString() },
      { id: 't3', title: 'Day after', dueDate: new Date(at(2, 0)).toISOString() },
    ]);
    mountClassView(seeded, false);
    await until(() => cardTitles().join() === 'Late tonight');
    fireEvent.click(screen.getByRole('button', { name: 'Tomorrow' }));
    await until(() => cardTitles().join() === 'Just after midnight,Tomorrow evening');
  });

  it('fetches an empty day from the server once when online and shows what came', async () => {
    const seeded = await seed([
      {
        title: 'Fetched today',
        status: 'PUBLISHED',
        class: SEC,
        subject: MATHS,
        teacher: TEACHER,
        dueDate: new Date(at(0, 20)).toISOString(),
      },
    ]);
    mountClassView(seeded, true);
    await until(() => cardTitles().join() === 'Fetched today');
    expect(await DB.getAll('assignments')).toHaveLength(1);
    // Let any further settled read come and go: the day is fetched only once.
    await until(shows('Published'));
    expect(await suite.server.requests('GetClassAssignments')).toHaveLength(1);
  });

  it('offline, an empty day says to connect and offers no fetch', async () => {
    const seeded = await seed();
    mountClassView(seeded, false);
    await until(shows('Connect to the internet to fetch.'));
    expect(screen.queryByRole('button', { name: '↻ Fetch from server' })).toBeNull();
    expect(await suite.server.requests('GetClassAssignments')).toEqual([]);
  });
});

describe('the student assignments tab', () => {
  async function mountTab(student: Row, rows: Row[]) {
    const seeded = await seed();
    await DB.put(
      'students',
      {
        id: AMINA,
        studentId: 'S-001',
        firstName: 'Amina',
        lastName: 'Bello',
        schoolId: seeded.schoolId,
        ...student,
      } as never,
      { queue: false },
    );
    await localRows(seeded.schoolId, rows);
    mountServerPage(
      suite,
      seeded.token,
      <Routes>
        <Route path="/admin/students/:id/assignments" element={<StudentAssignments />} />
      </Routes>,
      { online: false, path: `/admin/students/${AMINA}/assignments` },
    );
  }

  const cells = (title: string) =>
    within(screen.getByText(title).closest('tr')!)
      .getAllByRole('cell')
      .map((c) => c.textContent);

  it("shows each assignment with this student's state and score, never a draft", async () => {
    const due = (h: number) => new Date(Date.now() + h * HOUR).toISOString();
    await mountTab({ classId: SEC }, [
      {
        id: 's1',
        title: 'Late work',
        dueDate: due(-48),
        submissions: [{ id: 'x1', student: { id: AMINA }, status: 'submitted', isLate: true }],
      },
      {
        id: 's2',
        title: 'Marked work',
        totalPoints: 10,
        assignmentType: 'SHORT_ANSWER',
        dueDate: due(-24),
        submissions: [{ id: 'x2', studentId: AMINA, status: 'graded' }],
        gradeEntries: [{ id: 'g2', student: { id: AMINA }, score: 8, maxScore: 10 }],
      },
      { id: 's3', title: 'Missed work', dueDate: due(-2) },
      { id: 's4', title: 'Next week', dueDate: due(24 * 7) },
      { id: 's5', title: 'Unfinished draft', status: 'DRAFT', dueDate: due(24) },
      { id: 's6', title: 'Lower-case draft', status: 'draft', dueDate: due(24) },
    ]);
    await until(shows('Late work'));
    expect(cells('Late work')[4]).toBe('Submitted late');
    expect(cells('Marked work').slice(2)).toEqual([
      'Short Answer',
      expect.any(String),
      'Graded',
      '8 / 10 (80%)',
    ]);
    expect(cells('Missed work')[4]).toBe('Overdue');
    expect(cells('Next week').slice(4)).toEqual(['Not submitted', '—']);
    expect(screen.queryByText('Unfinished draft')).toBeNull();
    expect(screen.queryByText('Lower-case draft')).toBeNull();
  });

  it('says so when the student has no class', async () => {
    await mountTab({}, [{ id: 'n1', title: 'Anything', dueDate: null }]);
    await until(shows("This student hasn't been placed in a class."));
    expect(screen.queryByRole('table')).toBeNull();
  });
});
