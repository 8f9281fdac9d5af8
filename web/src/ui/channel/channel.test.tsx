// @vitest-environment page
import '@test/support/matchMedia';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { Provider } from 'react-redux';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { createAppStore, type AppStore } from '../store/createAppStore';
import {
  notificationPayload,
  resetNotification,
  setNotification,
  setStatus,
} from '../store/notificationSlice';
import { afterAlertClosed } from './alertClosing';
import { FetchStatus } from './FetchStatus';
import { InputContainer } from './InputContainer';
import { Message } from './Message';
import { NotificationPortal } from './NotificationPortal';

const noDb = {
  put: async () => undefined,
  bulkPut: async () => undefined,
  putTeacher: async () => undefined,
};

let store: AppStore;
beforeEach(() => {
  store = createAppStore(noDb, { warn: () => undefined, error: () => undefined });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function send(result: string, message: string, header?: string) {
  act(() => {
    store.dispatch(setNotification(notificationPayload(result, message, header)));
  });
}

function renderPortal() {
  return render(
    <Provider store={store}>
      <NotificationPortal />
    </Provider>,
  );
}

describe('NotificationPortal', () => {
  it('shows a repeated text twice and removes both at once on reset', async () => {
    vi.useFakeTimers({ now: 10_000, shouldAdvanceTime: true });
    renderPortal();
    send('success', 'Student saved');
    vi.setSystemTime(10_010);
    send('success', 'Student saved');
    expect(await screen.findAllByText('Student saved')).toHaveLength(2);
    act(() => {
      store.dispatch(resetNotification());
    });
    expect(screen.queryAllByText('Student saved')).toHaveLength(0);
  });

  it('shows both of two messages sent together, in the same millisecond', async () => {
    vi.useFakeTimers({ now: 20_000, shouldAdvanceTime: false });
    renderPortal();
    act(() => {
      store.dispatch(setNotification(notificationPayload('info', 'Draft created')));
      store.dispatch(setNotification(notificationPayload('success', 'Report generated')));
    });
    vi.useRealTimers();
    expect(await screen.findByText('Draft created')).toBeTruthy();
    expect(await screen.findByText('Report generated')).toBeTruthy();
  });

  it.each([
    ['error', 'Could not save'],
    ['warning', 'Check the dates'],
    ['info', 'Nothing to do'],
  ])('shows a %s toast with a close button', async (result, text) => {
    renderPortal();
    send(result, text);
    expect(await screen.findByText(text)).toBeTruthy();
    // The kind's mark is no letter of the text: nothing reads "iNothing to do".
    expect(document.body.textContent).not.toMatch(new RegExp(`[!i]${text}`));
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(screen.queryByText(text)).toBeNull();
  });

  it('shows nothing for a result without an effect', () => {
    renderPortal();
    send('done', 'Quiet');
    expect(screen.queryByText('Quiet')).toBeNull();
  });

  it('covers the window while loading and swaps the layer for a toast on success', async () => {
    renderPortal();
    send('loading', 'Uploading records…');
    expect(screen.getByRole('status').textContent).toContain('Uploading records…');
    send('success', 'Upload finished');
    expect(screen.queryByText('Uploading records…')).toBeNull();
    expect(await screen.findByText('Upload finished')).toBeTruthy();
  });

  it('shows an alert until "Ok", which resets the slot and runs what waited for it', () => {
    renderPortal();
    const waited = vi.fn();
    afterAlertClosed(waited);
    send('alert', 'Your session has expired. Please log in again.', 'Session Expired');
    const dialog = screen.getByRole('alertdialog');
    expect(dialog.textContent).toContain('Session Expired');
    expect(dialog.textContent).toContain('Your session has expired. Please log in again.');
    expect(waited).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(store.getState().notification.notify).toBe(false);
    expect(waited).toHaveBeenCalledTimes(1);
  });

  it('keeps an alert up when toasts follow it, and lets a new alert or progress replace it', async () => {
    renderPortal();
    const waited = vi.fn();
    afterAlertClosed(waited);
    send('alert', 'Your session has expired. Please log in again.', 'Session Expired');
    send('warning', 'Synced, except Subjects');
    expect(await screen.findByText('Synced, except Subjects')).toBeTruthy();
    expect(screen.getByRole('alertdialog').textContent).toContain('Session Expired');
    expect(waited).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(waited).toHaveBeenCalledTimes(1);

    send('alert', 'First', 'One');
    send('alert', 'Second', 'Two');
    expect(screen.getByRole('alertdialog').textContent).toContain('Second');
    send('loading', 'Restoring…');
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.getByRole('status').textContent).toContain('Restoring…');
  });
});

describe('the status line', () => {
  function renderLine(timers: FakeTimers, clickHandler?: () => void) {
    return render(
      <Provider store={store}>
        <Message>
          <FetchStatus clickHandler={clickHandler} timers={timers} />
        </Message>
      </Provider>,
    );
  }

  function status(result: string, message: string) {
    act(() => {
      store.dispatch(setStatus({ result, message }));
    });
  }

  it.each([
    ['success', 4_000],
    ['error', 120_000],
  ])('clears a %s status after %i ms', async (result, ms) => {
    const timers = new FakeTimers();
    renderLine(timers);
    status(result, 'Students loaded');
    await act(() => timers.advance(ms - 1));
    expect(screen.getByRole('status').textContent).toContain('Students loaded');
    await act(() => timers.advance(1));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('keeps a loading status, with a spinner, until it is replaced', async () => {
    const timers = new FakeTimers();
    renderLine(timers);
    status('loading', 'Loading students');
    await act(() => timers.advance(600_000));
    expect(screen.getByRole('status').textContent).toContain('Loading students');
    status('success', 'Students loaded');
    await act(() => timers.advance(4_000));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('offers "Try again" and a close button for an error', () => {
    const timers = new FakeTimers();
    const retry = vi.fn();
    renderLine(timers, retry);
    status('error', 'Could not load students');
    expect(screen.getByRole('status').getAttribute('data-result')).toBe('error');
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(retry).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('shows a status not meant to be heard without making it a live region', () => {
    renderLine(new FakeTimers());
    act(() => {
      store.dispatch(
        setStatus({ result: 'loading', message: 'Checking Students…', announce: false }),
      );
    });
    expect(screen.getByText('Checking Students…')).toBeTruthy();
    expect(screen.queryByRole('status')).toBeNull();
    status('success', 'Students synced — ↓0 ↑1');
    expect(screen.getByRole('status').getAttribute('aria-live')).toBe('polite');
  });

  it('has no "Try again" without a handler', () => {
    renderLine(new FakeTimers());
    status('error', 'Could not load students');
    expect(screen.queryByRole('button', { name: 'Try again' })).toBeNull();
  });
});

describe('InputContainer', () => {
  it('shows its form only while asked to', () => {
    const { rerender } = render(
      <InputContainer showInput={false}>
        <form aria-label="New class" />
      </InputContainer>,
    );
    expect(screen.queryByRole('form')).toBeNull();
    rerender(
      <InputContainer showInput>
        <form aria-label="New class" />
      </InputContainer>,
    );
    expect(screen.getByRole('form', { name: 'New class' })).toBeTruthy();
  });
});
