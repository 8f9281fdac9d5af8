// @vitest-environment page
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { storeHarness } from '../../../test/support/appStore';
import { setSchool } from '../store/schoolSlice';
import { setNonTeachingStaff, setTeacher } from '../store/personSlices';
import { useMutationRunner } from './useMutationRunner';
import { useSchoolId } from './useSchoolId';

afterEach(cleanup);

test('useMutationRunner: data and the success text, or null and the error, never a throw', async () => {
  const h = storeHarness();
  const { result } = renderHook(() => useMutationRunner(), {
    wrapper: ({ children }) => h.wrap(children),
  });
  const outcomes: unknown[] = [];
  await act(async () => {
    outcomes.push(
      await result.current(Promise.resolve({ data: { saveBook: { id: 'b1' } } }), 'Book saved'),
    );
    outcomes.push(await result.current(Promise.resolve({ data: null })));
    outcomes.push(
      await result.current(Promise.resolve({ errors: [{ message: 'Title is required' }] }), 'x'),
    );
    outcomes.push(await result.current(Promise.reject(new Error('Failed to fetch')), 'x'));
  });
  expect(outcomes).toEqual([{ saveBook: { id: 'b1' } }, {}, null, null]);
  expect(h.toasts).toEqual([
    ['success', 'Book saved'],
    ['error', 'Title is required'],
    ['error', 'Failed to fetch'],
  ]);
});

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
