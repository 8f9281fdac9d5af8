// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, render, screen } from '@testing-library/react';
import { print } from 'graphql';
import QRCode from 'qrcode';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterEach, expect, test, vi } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { FakeTimers } from '@test/support/fakeTimers';
import { MemoryStorage } from '@test/support/memoryStorage';
import { until as waitFor } from '@test/support/serverPageWorld';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { CREATE_CLASSROOM_DEVICE } from '../api/checkInDocuments';
import { serverSettingsFrom } from '@/sync/serverSettings';
import { classroomCode, hmacSha256, type MacFunction } from '../classroomCode';
import { ClassroomKiosk } from './ClassroomKiosk';

const suite = devserverSuite();
const handles: GraphQLClientHandle[] = [];
afterEach(cleanup);
afterEach(async () => {
  while (handles.length) await handles.pop()!.dispose();
});

const SECTION = 'a0000000000000000000000a';

async function screenDevice() {
  const seeded = await suite.server.seed({
    records: {
      classes: [{ id: 'c0000000000000000000000a', name: 'JSS 2' }],
      class_sections: [{ id: SECTION, class: 'c0000000000000000000000a', section: 'B' }],
    },
  });
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: {
      'content-type': 'application/json',
      authorization: `Bearer ${seeded.school.token}`,
    },
    body: JSON.stringify({
      query: print(CREATE_CLASSROOM_DEVICE),
      variables: {
        input: {
          school: seeded.school.id,
          label: 'JSS 2 Section B screen',
          type: 'CLASSROOM',
          classSection: SECTION,
        },
      },
    }),
  });
  const body = (await res.json()) as { data: { createDevice: { id: string; key: string } } };
  return body.data.createDevice;
}

/** A client whose storage still holds someone's token, with the session-expiry alert watched. */
function clientWithStaleToken({ offline = false } = {}) {
  const session = new MemoryStorage();
  session.setItem('token', 'an-expired-token');
  const alert = vi.fn();
  const navigate = vi.fn();
  const handle = createGraphQLClient({
    settings: serverSettingsFrom({
      VITE_SERVER_ORIGIN: offline ? 'http://127.0.0.1:9' : suite.server.url,
    }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert, navigate },
  });
  handles.push(handle);
  return { handle, alert, navigate, session };
}

function renderKiosk(
  handle: GraphQLClientHandle,
  path: string,
  deps: { timers: FakeTimers; start: number; mac?: MacFunction },
) {
  const now = () => deps.start + deps.timers.now;
  return render(
    <ApolloProvider client={handle.client}>
      <MemoryRouter initialEntries={[path]}>
        <Routes>
          <Route
            path="/kiosk/class/:deviceKey?"
            element={<ClassroomKiosk now={now} timers={deps.timers} mac={deps.mac} />}
          />
        </Routes>
      </MemoryRouter>
    </ApolloProvider>,
  );
}

const shownCode = () => screen.getByTestId('screen-code').textContent;
const barValue = () => screen.getByRole('progressbar').getAttribute('aria-valuenow');

test('the screen shows its room, a code for the step and a QR of "SCD1.<device>.<code>"', async () => {
  const device = await screenDevice();
  const { handle, alert } = clientWithStaleToken();
  const timers = new FakeTimers();
  const mac = vi.fn(hmacSha256);
  renderKiosk(handle, `/kiosk/class/${device.key}`, { timers, start: 89_000, mac });

  const step2 = await classroomCode(device.key, 2);
  await waitFor(() => shownCode() === step2);
  expect(screen.getByText('New code in 1s')).toBeTruthy();
  expect(barValue()).toBe('1');
  await waitFor(() => screen.queryByText('JSS 2 Section B') !== null);
  expect(screen.getByText('Hill Top School')).toBeTruthy();
  expect(
    screen.getByText('Teachers: scan this or type the code in the TVH staff app to check in.'),
  ).toBeTruthy();
  await waitFor(() => screen.queryByAltText('Check-in code') !== null);
  const qr = screen.getByAltText('Check-in code').getAttribute('src');
  expect(qr).toBe(await QRCode.toDataURL(`SCD1.${device.id}.${step2}`, { margin: 1, width: 360 }));

  await act(() => timers.advance(1_000));
  const step3 = await classroomCode(device.key, 3);
  await waitFor(() => shownCode() === step3);
  expect(step3).not.toBe(step2);
  expect(screen.getByText('New code in 30s')).toBeTruthy();
  expect(barValue()).toBe('30');
  await waitFor(() => screen.getByAltText('Check-in code').getAttribute('src') !== qr);

  // The code the screen shows passes the server's check.
  const check = await suite.server.control<{ valid: boolean }>('POST', '/classroom-code/check', {
    deviceId: device.id,
    code: step3,
    at: 90_000,
  });
  expect(check.valid).toBe(true);
  expect(alert).not.toHaveBeenCalled();
  // The screen's read went without anyone's token.
  const [request] = await suite.server.requests('ClassroomDeviceInfo');
  expect(request.headers.authorization ?? '').toBe('');
});

test('the tick runs every second but computes one MAC per step', async () => {
  const device = await screenDevice();
  const { handle } = clientWithStaleToken();
  const timers = new FakeTimers();
  const mac = vi.fn(hmacSha256);
  renderKiosk(handle, `/kiosk/class/${device.key}`, { timers, start: 60_000, mac });
  await waitFor(() => shownCode() !== '······');
  expect(mac).toHaveBeenCalledTimes(1);
  for (let s = 0; s < 29; s++) await act(() => timers.advance(1_000));
  expect(screen.getByText('New code in 1s')).toBeTruthy();
  expect(mac).toHaveBeenCalledTimes(1);
  expect(timers.pendingDelays()).toEqual([1_000]);
  await act(() => timers.advance(1_000));
  expect(mac).toHaveBeenCalledTimes(2);
  expect(new TextDecoder().decode(mac.mock.calls[1][1])).toBe('3');
});

test('a failed computation clears the code', async () => {
  const device = await screenDevice();
  const { handle } = clientWithStaleToken();
  const timers = new FakeTimers();
  const mac = vi.fn(hmacSha256);
  mac.mockRejectedValueOnce(new Error('no crypto'));
  renderKiosk(handle, `/kiosk/class/${device.key}`, { timers, start: 89_000, mac });
  await act(() => timers.advance(0));
  await waitFor(() => screen.queryByText('JSS 2 Section B') !== null);
  expect(shownCode()).toBe('······');
  expect(screen.queryByAltText('Check-in code')).toBeNull();
  await act(() => timers.advance(1_000));
  await waitFor(() => shownCode() !== '······');
});

test('a link without a key says so', async () => {
  const { handle } = clientWithStaleToken();
  renderKiosk(handle, '/kiosk/class/', { timers: new FakeTimers(), start: 0 });
  expect(screen.getByText('No screen key in the link.')).toBeTruthy();
});

test('a key the server does not know is a screen that is not set up', async () => {
  await screenDevice();
  const { handle, alert } = clientWithStaleToken();
  renderKiosk(handle, `/kiosk/class/${'0'.repeat(32)}`, { timers: new FakeTimers(), start: 0 });
  await waitFor(() => screen.queryByText("This screen isn't set up") !== null);
  expect(
    screen.getByText(
      "The link is wrong, or the screen was turned off. Copy a new link from the class's Lesson Check-in page.",
    ),
  ).toBeTruthy();
  expect(alert).not.toHaveBeenCalled();
});

test('with the server down the code keeps changing, without a QR and with the offline line', async () => {
  const { handle, alert, session } = clientWithStaleToken({ offline: true });
  const timers = new FakeTimers();
  const key = '5f1e2d3c4b5a69788796a5b4c3d2e1f0';
  renderKiosk(handle, `/kiosk/class/${key}`, { timers, start: 89_000 });
  await waitFor(
    () =>
      screen.queryByText('Offline: the code still works, the room name may be missing.') !== null,
  );
  expect(screen.getByText('Classroom')).toBeTruthy();
  expect(screen.getByText('TVH')).toBeTruthy();
  const first = await classroomCode(key, 2);
  await waitFor(() => shownCode() === first);
  expect(screen.queryByAltText('Check-in code')).toBeNull();
  expect(screen.getByTestId('qr-placeholder')).toBeTruthy();
  await act(() => timers.advance(1_000));
  const next = await classroomCode(key, 3);
  await waitFor(() => shownCode() === next);
  expect(alert).not.toHaveBeenCalled();
  expect(session.getItem('token')).toBe('an-expired-token');
});

test('a refused read is the offline case, never the session-expired alert', async () => {
  const device = await screenDevice();
  await suite.server.control('POST', '/fail', {
    operation: 'ClassroomDeviceInfo',
    code: 'UNAUTHENTICATED',
    message: 'Your session has expired. Please sign in again.',
  });
  const { handle, alert, navigate, session } = clientWithStaleToken();
  renderKiosk(handle, `/kiosk/class/${device.key}`, { timers: new FakeTimers(), start: 0 });
  await waitFor(
    () =>
      screen.queryByText('Offline: the code still works, the room name may be missing.') !== null,
  );
  expect(alert).not.toHaveBeenCalled();
  expect(navigate).not.toHaveBeenCalled();
  expect(session.getItem('token')).toBe('an-expired-token');
});
