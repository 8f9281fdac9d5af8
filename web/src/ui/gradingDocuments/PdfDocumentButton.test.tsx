// @vitest-environment page
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import type { EnqueueRequest } from '../downloads';
import { AnalyticsDownloadButton, GradingDocumentButton } from './PdfDocumentButton';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (err: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const flush = () => act(() => new Promise((r) => setTimeout(r, 0)));

test.each([
  [AnalyticsDownloadButton, 'Download PDF', 'Preparing PDF…', 'Generating PDF report…'],
  [GradingDocumentButton, 'Generate PDF Report', 'Preparing PDF...', 'Generating Report'],
])('%o renders once, queues the file and clears its line', async (Button, idle, working, line) => {
  const harness = storeHarness();
  const queued: EnqueueRequest[] = [];
  const build = deferred<Blob>();
  const document = vi.fn(() => build.promise);
  render(
    harness.wrap(
      <Button
        document={document}
        fileName="report.pdf"
        enqueue={(r) => queued.push(r)}
        waitForPaint={async () => undefined}
      />,
    ),
  );
  fireEvent.click(screen.getByRole('button', { name: idle }));
  await flush();
  // A second press while it works does nothing.
  fireEvent.click(screen.getByRole('button', { name: working }));
  expect(harness.toasts).toEqual([['loading', line]]);
  const blob = new Blob(['%PDF']);
  build.resolve(blob);
  await flush();
  expect(document).toHaveBeenCalledTimes(1);
  expect(queued).toEqual([{ kind: 'blob', blob, fileName: 'report.pdf' }]);
  expect(harness.store.getState().notification.notify).toBe(false);
  expect(screen.getByRole('button', { name: idle })).toHaveProperty('disabled', false);
});

test('a failing render toasts "Failed to generate PDF", logs it and queues nothing', async () => {
  const harness = storeHarness();
  const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const queued: EnqueueRequest[] = [];
  render(
    harness.wrap(
      <AnalyticsDownloadButton
        document={() => Promise.reject(new Error('broken image'))}
        fileName="x.pdf"
        enqueue={(r) => queued.push(r)}
        waitForPaint={async () => undefined}
      />,
    ),
  );
  fireEvent.click(screen.getByRole('button', { name: 'Download PDF' }));
  await flush();
  expect(queued).toEqual([]);
  expect(harness.toasts[harness.toasts.length - 1]).toEqual(['error', 'Failed to generate PDF']);
  expect(log).toHaveBeenCalledWith(
    '[AnalyticsDownloadButton] PDF build failed:',
    expect.any(Error),
  );
});

test('without a document, or when disabled, the button cannot be pressed', () => {
  const harness = storeHarness();
  render(
    harness.wrap(
      <>
        <AnalyticsDownloadButton document={null} fileName="a.pdf" />
        <GradingDocumentButton document={async () => new Blob()} fileName="b.pdf" disabled />
      </>,
    ),
  );
  expect(screen.getByRole('button', { name: 'Download PDF' })).toHaveProperty('disabled', true);
  expect(screen.getByRole('button', { name: 'Generate PDF Report' })).toHaveProperty(
    'disabled',
    true,
  );
});
