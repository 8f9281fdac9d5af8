// @vitest-environment page
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, expect, test } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { storeHarness } from '@test/support/appStore';
import { openPageDb } from '@test/support/hookHarness';
import { setSchool } from '../store/schoolSlice';
import { setTeacher } from '../store/personSlices';
import { useClassName, useClassNames } from './useClassNames';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put(
    'schools',
    {
      id: 'sch1',
      name: 'Hill Top School',
      email: 'admin@school.test',
      educationSystem: { classes: ['JSS 1', 'JSS 2', 'JSS 3'], categories: [{ name: 'Junior' }] },
    },
    { queue: false },
  );
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(cleanup);

test('empty until the school is known, then its class names and categories', async () => {
  const h = storeHarness();
  const { result } = renderHook(() => ({ names: useClassNames(), name: useClassName(1) }), {
    wrapper: ({ children }) => h.wrap(children),
  });
  expect(result.current.names).toEqual({ classNames: [], categories: [] });
  expect(result.current.name).toBe('Out gone student');
  act(() => {
    h.store.dispatch(setSchool({ id: 'sch1' }));
  });
  await waitFor(() => expect(result.current.names.classNames).toEqual(['JSS 1', 'JSS 2', 'JSS 3']));
  expect(result.current.names.categories).toEqual([{ name: 'Junior' }]);
  expect(result.current.name).toBe('JSS 2');
});

test("a teacher's school comes from the teacher's record", async () => {
  const h = storeHarness();
  h.store.dispatch(setTeacher({ id: 't1', school: { id: 'sch1' } }));
  const { result } = renderHook(() => useClassName(0), {
    wrapper: ({ children }) => h.wrap(children),
  });
  await waitFor(() => expect(result.current).toBe('JSS 1'));
});
