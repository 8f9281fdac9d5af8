// @vitest-environment page
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { setSchool } from '../store/schoolSlice';
import { setNonTeachingStaff, setTeacher } from '../store/personSlices';
import { useSchoolId } from './useSchoolId';

afterEach(cleanup);

test('useSchoolId by role', () => {
  const h = storeHarness();
  const ids = () =>
    (['admin', 'teacher', 'non-teaching-staff'] as const).map(
      (role) =>
        renderHook(() => useSchoolId(role), { wrapper: ({ children }) => h.wrap(children) }).result
          .current,
    );
  expect(ids()).toEqual([null, null, null]);
  act(() => {
    h.store.dispatch(setSchool({ id: 'sch1' }));
    h.store.dispatch(setTeacher({ id: 't1', school: { id: 'sch2' } }));
    h.store.dispatch(setNonTeachingStaff({ id: 'n1', school: 'sch3' }));
  });
  expect(ids()).toEqual(['sch1', 'sch2', 'sch3']);
  act(() => {
    h.store.dispatch(setTeacher({ id: 't1', schoolId: 'sch4', school: { id: 'sch2' } }));
  });
  expect(ids()[1]).toBe('sch4');
});
