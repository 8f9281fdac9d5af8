// @vitest-environment page
import { cleanup, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { storeHarness } from '@test/support/appStore';
import { openPageDb } from '@test/support/hookHarness';
import { OnlineFlagProvider } from '../data/onlineFlag';
import { setSchool } from '../store/schoolSlice';
import { setTeacher } from '../store/personSlices';
import { ClassContext } from './ClassContext';
import { useTeacherClass } from './useTeacherClass';

const NOW = new Date(2026, 2, 10, 23, 59);

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put(
    'schools',
    { id: 'sch1', name: 'Hill Top', email: 'a@s.test', sessionId: 'ses1' },
    { queue: false },
  );
  await DB.put(
    'sessions',
    { id: 'ses1', schoolId: 'sch1', year: 2026, currentTerm: 1 },
    { queue: false },
  );
  await DB.put(
    'terms',
    {
      id: 'tm1',
      schoolId: 'sch1',
      sessionId: 'ses1',
      name: 'First',
      start: '2025-09-08',
      end: '2025-12-12',
    },
    { queue: false },
  );
  await DB.put(
    'terms',
    {
      id: 'tm2',
      schoolId: 'sch1',
      sessionId: 'ses1',
      name: 'Second',
      start: '2026-01-05',
      end: '2026-04-02',
    },
    { queue: false },
  );
  await DB.put(
    'teachers',
    {
      id: 'te1',
      firstName: 'ada',
      lastName: 'obi',
      sex: 'FEMALE',
      email: 'ada@s.test',
      role: 'teacher',
    },
    { queue: false },
  );
  await DB.put(
    'classes',
    { id: 'cl1', schoolId: 'sch1', name: 'jss1', classNum: 0 },
    { queue: false },
  );
  for (const [id, section, teacher] of [
    ['cs1', 'A', 'te1'],
    ['cs2', 'B', null],
  ] as const) {
    await DB.put(
      'class_sections',
      { id, schoolId: 'sch1', classId: 'cl1', section, classTeacherId: teacher },
      { queue: false },
    );
  }
  const student = (id: string, section: string, dob: string, subjects: string[]) =>
    DB.put(
      'students',
      {
        id,
        studentId: `st-${id}`,
        firstName: id,
        lastName: 'pupil',
        schoolId: 'sch1',
        classId: section,
        dob,
        subjects,
      },
      { queue: false },
    );
  await student('s1', 'cs1', '2013-03-10', ['m1', 'e1']);
  await student('s2', 'cs1', '2013-03-18', []);
  await student('s3', 'cs2', '2013-03-10', []);
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(cleanup);

function world(context: { classSectionId: string; schoolId: string } | null) {
  const h = storeHarness();
  const wrapper = ({ children }: { children: ReactNode }) =>
    h.wrap(
      <OnlineFlagProvider online={false}>
        {context ? (
          <ClassContext.Provider value={{ ...context, studentBasePath: '/admin/students' }}>
            {children}
          </ClassContext.Provider>
        ) : (
          children
        )}
      </OnlineFlagProvider>,
    );
  return { h, wrapper };
}

test('a teacher always gets their own section, its students, the term and birthdays', async () => {
  const { h, wrapper } = world(null);
  h.store.dispatch(setTeacher({ id: 'te1', classSectionId: 'cs1', school: { id: 'sch1' } }));
  const { result } = renderHook(() => useTeacherClass({ now: () => NOW }), { wrapper });
  await waitFor(() => expect(result.current.students).toHaveLength(2));
  await waitFor(() => expect(result.current.term?.id).toBe('tm2'));
  const r = result.current;
  expect(r.classSection?.id).toBe('cs1');
  expect(r.students.map((s) => s.id).sort()).toEqual(['s1', 's2']);
  expect(r.students.find((s) => s.id === 's1')?.subjectIds).toEqual(['m1', 'e1']);
  expect(r.term).toMatchObject({ name: 'Second', end: '2026-04-02' });
  expect(r.teacher?.id).toBe('te1');
  expect(r.isOnline).toBe(false);
  expect(r.birthdays.today.map((b) => b.student.id)).toEqual(['s1']);
  expect(r.birthdays.upcoming.map((b) => b.student.id)).toEqual(['s2']);
});

test("the administrator's class layout decides the section; its class teacher is the teacher", async () => {
  const { h, wrapper } = world({ classSectionId: 'cs2', schoolId: 'sch1' });
  h.store.dispatch(setSchool({ id: 'sch1' }));
  const { result } = renderHook(() => useTeacherClass({ now: () => NOW }), { wrapper });
  await waitFor(() => expect(result.current.classSection?.id).toBe('cs2'));
  await waitFor(() => expect(result.current.students.map((s) => s.id)).toEqual(['s3']));
  expect(result.current.teacher).toBeNull();
});

test('a failed term read is logged', async () => {
  const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  await DB.put(
    'schools',
    { id: 'sch2', name: 'Other', email: 'b@s.test', sessionId: 'missing' },
    { queue: false },
  );
  const get = DB.get.bind(DB);
  const spy = vi.spyOn(DB, 'get').mockImplementation(async (store, id) => {
    if (store === 'sessions_with_terms') throw new Error('disk gone');
    return get(store, id);
  });
  const { h, wrapper } = world({ classSectionId: 'cs1', schoolId: 'sch2' });
  h.store.dispatch(setSchool({ id: 'sch2' }));
  const { result } = renderHook(() => useTeacherClass({ now: () => NOW }), { wrapper });
  await waitFor(() =>
    expect(error).toHaveBeenCalledWith('[useTeacherClass] term load failed:', 'disk gone'),
  );
  expect(result.current.term).toBeNull();
  spy.mockRestore();
  error.mockRestore();
});
