// @vitest-environment page
import { act, cleanup, render, renderHook, screen, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, expect, test } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { storeHarness } from '@test/support/appStore';
import { openPageDb } from '@test/support/hookHarness';
import { setSchool } from '../store/schoolSlice';
import { DEFAULT_GRADE_SYSTEM } from '@tvh/common/grades/gradeScale';
import { GradeBadge, GradeScaleContext } from './GradeBadge';
import { useGradeSystem } from './useGradeSystem';

const LOCAL = [
  ['50 - 100', 'P', 'Pass'],
  ['0 - 49', 'N', 'Not yet'],
];
const IN_STORE = [
  ['80 - 100', 'A1', 'Distinction'],
  ['0 - 79', 'F9', 'Fail'],
];

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(cleanup);

test('built-in scale without a school, then the local school record, then the store school', async () => {
  const h = storeHarness();
  const { result } = renderHook(() => useGradeSystem(), {
    wrapper: ({ children }) => h.wrap(children),
  });
  expect(result.current).toBe(DEFAULT_GRADE_SYSTEM);

  await act(async () => {
    await DB.put(
      'schools',
      {
        id: 'sch1',
        name: 'Hill Top School',
        email: 'a@s.test',
        reportPreferences: { gradeSystem: LOCAL },
      },
      { queue: false },
    );
  });
  const again = renderHook(() => useGradeSystem(), {
    wrapper: ({ children }) => h.wrap(children),
  });
  await waitFor(() => expect(again.result.current).toEqual(LOCAL));

  act(() => {
    h.store.dispatch(setSchool({ id: 'sch1', reportPreferences: { gradeSystem: IN_STORE } }));
  });
  expect(again.result.current).toEqual(IN_STORE);

  act(() => {
    h.store.dispatch(setSchool({ id: 'sch1', reportPreferences: { gradeSystem: [] } }));
  });
  await waitFor(() => expect(again.result.current).toEqual(LOCAL));
});

test('a badge shows the letter in its tone, "—" without one', () => {
  render(
    <GradeScaleContext.Provider value={IN_STORE}>
      <GradeBadge percentage={85} />
      <GradeBadge percentage={12} />
      <GradeBadge percentage={null} />
    </GradeScaleContext.Provider>,
  );
  expect(screen.getByText('A1').className).toMatch(/\ba\b|_a_/);
  expect(screen.getByText('F9').className).toMatch(/\bf\b|_f_/);
  expect(screen.getByText('—').className).toMatch(/none/);
});
