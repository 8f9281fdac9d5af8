// @vitest-environment jsdom
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '../../../db';
import { ClassContext } from '../../../ui/classArea';
import { setTeacher } from '../../../ui/store/personSlices';
import { setSchool } from '../../../ui/store/schoolSlice';
import type { SqlBridge } from '../../../../test/sqlbridge';
import { devserverSuite } from '../../../../test/support/devserverSuite';
import {
  freshPageDb,
  hookWorld,
  openPageDb,
  type HookWorld,
} from '../../../../test/support/hookHarness';
import { shows, until } from '../../../../test/support/serverPageWorld';
import { NO_CLASS_TEACHER_TO_WRITE } from '../hooks/useClassMidTermReports';
import { ClassMidTermReports } from './ClassMidTermReports';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(freshPageDb);
afterEach(() => cleanup());

const NOW = new Date(2026, 9, 7, 10, 0);

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const SESSION = 'd0000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const ADA = '50000000000000000000000a';
const BOLA = '50000000000000000000000b';
const PUPILS = [
  [ADA, 'Ada', 'Okon', 'S-1'],
  [BOLA, 'Bola', 'Ojo', 'S-2'],
] as const;

interface Seeded {
  adminToken: string;
  teacherToken: string;
  schoolId: string;
}

async function seedClass({
  classTeacher = true,
  reports = [] as Record<string, unknown>[],
} = {}): Promise<Seeded> {
  const seeded = await suite.server.seed({
    teachers: [
      {
        id: TEACHER,
        email: 'ada.teacher@school.test',
        password: 'teacherpass1',
        firstName: 'Grace',
        lastName: 'Eze',
        class: SEC,
        classSectionId: SEC,
      },
    ],
    records: {
      sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, sections: [SEC] }],
      class_sections: [
        {
          id: SEC,
          class: CLASS,
          section: 'A',
          classTeacher: classTeacher ? TEACHER : null,
          students: PUPILS.map(([id]) => id),
        },
      ],
      students: PUPILS.map(([id, firstName, lastName, studentId]) => ({
        id,
        firstName,
        lastName,
        studentId,
        class: SEC,
      })),
      mid_term_reports: reports,
    },
  });
  const schoolId = seeded.school.id;
  await DB.put(
    'schools',
    {
      id: schoolId,
      name: 'Hill Top School',
      email: 'admin@school.test',
      sessionId: SESSION,
    } as never,
    false,
  );
  await DB.put('sessions', { id: SESSION, schoolId, year: 2026, currentTerm: 0 } as never, false);
  await DB.put(
    'terms',
    { id: TERM, schoolId, sessionId: SESSION, name: 'First Term' } as never,
    false,
  );
  await DB.put(
    'teachers',
    {
      id: TEACHER,
      firstName: 'Grace',
      lastName: 'Eze',
      email: 'ada.teacher@school.test',
      role: 'teacher',
    } as never,
    false,
  );
  await DB.put('classes', { id: CLASS, schoolId, name: 'JSS 1', classNum: 0 } as never, false);
  await DB.put(
    'class_sections',
    {
      id: SEC,
      schoolId,
      classId: CLASS,
      section: 'A',
      classTeacherId: classTeacher ? TEACHER : null,
    } as never,
    false,
  );
  for (const [id, firstName, lastName, studentId] of PUPILS)
    await DB.put(
      'students',
      { id, firstName, lastName, studentId, schoolId, classId: SEC } as never,
      false,
    );
  return {
    adminToken: seeded.school.token,
    teacherToken: seeded.teachers[0].token,
    schoolId,
  };
}

function mount(seed: Seeded, { online, as }: { online: boolean; as: 'admin' | 'teacher' }) {
  const world = hookWorld({ online });
  const page = <ClassMidTermReports now={() => NOW} />;
  if (as === 'admin') world.store.dispatch(setSchool({ id: seed.schoolId }));
  else
    world.store.dispatch(
      setTeacher({ id: TEACHER, classSectionId: SEC, school: { id: seed.schoolId } }),
    );
  const token = as === 'admin' ? seed.adminToken : seed.teacherToken;
  render(
    <ApolloProvider client={suite.client(token, { offline: !online }).client}>
      {world.wrapAll(
        as === 'admin' ? (
          <ClassContext.Provider
            value={{
              classSectionId: SEC,
              schoolId: seed.schoolId,
              studentBasePath: '/admin/students',
            }}
          >
            {page}
          </ClassContext.Provider>
        ) : (
          page
        ),
      )}
    </ApolloProvider>,
  );
  return world;
}

const toasted = (world: HookWorld, text: string) => () => world.toasts.some(([, m]) => m === text);
const button = (name: string) => screen.getByRole('button', { name });
const cardShows = (name: string, text: string) => () => {
  const found = screen.queryByRole('listitem', { name });
  return !!found && !!within(found).queryByText(text);
};
const STORE = 'mid_term_reports';
const rowsOf = async (student: string) =>
  ((await DB.getByField(STORE, 'student_id', student)) as Record<string, unknown>[]).filter(
    (r) => !r._deleted,
  );
const serverReports = async () =>
  (
    (await suite.server.control('GET', `/records?store=${STORE}`)) as {
      records: Record<string, unknown>[];
    }
  ).records.filter((r) => !r._deleted);

const seededReport = (status: string) => ({
  id: '10000000000000000000000a',
  student: ADA,
  class: SEC,
  term: TERM,
  teacher: TEACHER,
  status,
  academicProgress: [],
  teacherComments: 'Signed off.',
});

describe('the class tab of mid-term reports', { timeout: 120_000 }, () => {
  const LOCKED = "Reviewed and acknowledged reports can't be regenerated here";
  // Teacher and administrator pages, by status: "Edit" offered, "Generate" open.
  const editable: [string, 'admin' | 'teacher', boolean][] = [
    ['SUBMITTED', 'teacher', true],
    ['REVIEWED', 'teacher', false],
    ['ACKNOWLEDGED', 'teacher', false],
    ['SUBMITTED', 'admin', true],
    ['REVIEWED', 'admin', false],
    ['ACKNOWLEDGED', 'admin', true],
  ];
  it.each(editable)('a %s report on the %s page: editable %s', async (status, as, open) => {
    const seed = await seedClass({ reports: [seededReport(status)] });
    mount(seed, { online: true, as });
    await until(cardShows('Ada Okon', titleOf(status)));
    const generate = button('Generate report for Ada Okon') as HTMLButtonElement;
    expect(generate.disabled).toBe(!open);
    expect(generate.title).toBe(open ? 'Generate this report from grades and attendance' : LOCKED);
    expect(!!screen.queryByRole('button', { name: 'Edit report of Ada Okon' })).toBe(open);
  });

  it('makes drafts offline, refuses to regenerate them, and saves on this computer', async () => {
    const seed = await seedClass();
    const world = mount(seed, { online: false, as: 'teacher' });
    await until(() => screen.queryAllByText('No report this term').length === 2);
    fireEvent.click(button('Generate report for Ada Okon'));
    await until(toasted(world, 'Draft created on this computer. Generate it again once online.'));
    const draftId = `local_${ADA}_${TERM}`;
    expect(await DB.get(STORE, draftId)).toMatchObject({
      status: 'DRAFT',
      isDirty: 1,
      isAutoGenerated: 0,
      classId: SEC,
      teacherId: TEACHER,
      termId: TERM,
      academicProgress: [],
      behavioralNotes: {
        attendance: { totalDaysPresent: 0, totalSchoolDays: 0 },
        conduct: 'SATISFACTORY',
        behavioralPoints: 100,
        notes: '',
      },
      teacherComments: '',
    });
    await until(cardShows('Ada Okon', 'Draft'));
    fireEvent.click(button('Generate report for Ada Okon'));
    await until(toasted(world, 'Generating needs a connection. Edit the existing report instead.'));
    fireEvent.click(button('Auto-Generate All'));
    await until(cardShows('Bola Ojo', 'Draft'));
    fireEvent.click(button('Auto-Generate All'));
    await until(toasted(world, 'All students already have a report'));
    expect(await rowsOf(BOLA)).toHaveLength(1);

    fireEvent.click(button('Edit report of Ada Okon'));
    fireEvent.change(screen.getByLabelText('Teacher Comments'), {
      target: { value: 'A strong start.' },
    });
    fireEvent.click(button('Save Report'));
    await until(toasted(world, 'Saved on this computer — will sync when online'));
    expect(await rowsOf(ADA)).toEqual([
      expect.objectContaining({ id: draftId, teacherComments: 'A strong start.', isDirty: 1 }),
    ]);
    expect(await serverReports()).toEqual([]);
    cleanup();

    // Online, saving the draft creates it on the server: one report left here, the server's.
    const online = mount(seed, { online: true, as: 'teacher' });
    await until(cardShows('Ada Okon', 'Draft'));
    fireEvent.click(button('Edit report of Ada Okon'));
    fireEvent.change(screen.getByDisplayValue('Draft'), { target: { value: 'SUBMITTED' } });
    fireEvent.click(button('Save Report'));
    await until(toasted(online, 'Report saved'));
    const held = await serverReports();
    expect(held).toEqual([
      expect.objectContaining({
        student: ADA,
        status: 'SUBMITTED',
        teacherComments: 'A strong start.',
      }),
    ]);
    expect((await rowsOf(ADA)).map((r) => r.id)).toEqual([held[0].id]);
  });

  it('stops every generation and save when the class has no class teacher', async () => {
    const seed = await seedClass({ classTeacher: false });
    const world = mount(seed, { online: false, as: 'admin' });
    await until(() => screen.queryAllByText('No report this term').length === 2);
    fireEvent.click(button('Generate report for Ada Okon'));
    await until(toasted(world, NO_CLASS_TEACHER_TO_WRITE));
    fireEvent.click(button('Auto-Generate All'));
    await until(() => world.toasts.filter(([, m]) => m === NO_CLASS_TEACHER_TO_WRITE).length === 2);
    fireEvent.click(button('Write report for Bola Ojo'));
    fireEvent.click(button('Save Report'));
    await until(() => world.toasts.filter(([, m]) => m === NO_CLASS_TEACHER_TO_WRITE).length === 3);
    expect(await rowsOf(ADA)).toEqual([]);
    expect(await rowsOf(BOLA)).toEqual([]);
  });
});

function titleOf(status: string) {
  return status.charAt(0) + status.slice(1).toLowerCase();
}
