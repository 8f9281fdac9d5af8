// @vitest-environment page
import { act, renderHook } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { weeklyReportPdf } from './weeklyReportPdf';
import { readReport } from './weeklyReportRecord';
import { useWeeklyReportPdf } from './useWeeklyReportPdf';

const SCHOOL = { name: 'Hill Top' };
const label = () => 'JSS 1 A';
const report = () =>
  readReport({
    id: 'r1',
    weekStart: '2026-10-05',
    weekEnd: '2026-10-09',
    student: { firstName: 'ada', lastName: 'obi' },
  });

it('says when the PDF cannot be made, and queues nothing', async () => {
  const h = storeHarness();
  const enqueue = vi.fn();
  const build = vi.fn().mockRejectedValue(new Error('broken font'));
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const { result } = renderHook(() => useWeeklyReportPdf(SCHOOL, label, { build, enqueue }), {
    wrapper: ({ children }) => h.wrap(<>{children}</>),
  });
  await act(() => result.current.download([report()]));
  expect(enqueue).not.toHaveBeenCalled();
  expect(h.toasts).toEqual([['error', "Couldn't make the PDF. Try again."]]);

  build.mockImplementation(weeklyReportPdf);
  await act(() => result.current.download([report()]));
  expect(enqueue).toHaveBeenCalledWith(
    expect.objectContaining({
      kind: 'blob',
      fileName: 'Weekly report - Ada Obi - 2026-10-05.pdf',
    }),
  );
});
