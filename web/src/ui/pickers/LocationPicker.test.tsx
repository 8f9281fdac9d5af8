// @vitest-environment page
import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, expect, test, vi } from 'vitest';
import type { GeoPoint } from './geoPoint';
import { COARSE_NOTE, LOCATE_TIMEOUT_MS, LocationPicker, NO_GEOLOCATION } from './LocationPicker';

afterEach(cleanup);

const NO_TILES = { url: '', attribution: '' };

type Answer = (success: PositionCallback, failure: PositionErrorCallback) => void;

/** A position service that answers every request the way the test says. */
function fakeGeolocation(answer: Answer) {
  const getCurrentPosition = vi.fn(
    (success: PositionCallback, failure?: PositionErrorCallback | null) =>
      answer(success, failure ?? (() => undefined)),
  );
  return { getCurrentPosition } as unknown as Geolocation & {
    getCurrentPosition: typeof getCurrentPosition;
  };
}

const at = (latitude: number, longitude: number, accuracy: number) =>
  ({ coords: { latitude, longitude, accuracy }, timestamp: 0 }) as GeolocationPosition;

function Picker(props: {
  initial?: GeoPoint | null;
  geolocation?: Geolocation | null;
  seen?: (value: GeoPoint | null) => void;
}) {
  const [value, setValue] = useState<GeoPoint | null>(props.initial ?? null);
  return (
    <>
      <LocationPicker
        value={value}
        onChange={(next) => {
          setValue(next);
          props.seen?.(next);
        }}
        geolocation={props.geolocation}
        tiles={NO_TILES}
      />
      <pre data-testid="value">{JSON.stringify(value)}</pre>
    </>
  );
}

const shown = () => JSON.parse(screen.getByTestId('value').textContent ?? 'null');

test.each([
  [450, true],
  [300, false],
  [12.4, false],
])(
  'a position accurate to %s m sets the value and reports it (coarse: %s)',
  async (accuracy, coarse) => {
    const user = userEvent.setup();
    const geolocation = fakeGeolocation((ok) => ok(at(6.5244, 3.3792, accuracy)));
    render(<Picker geolocation={geolocation} />);
    await user.click(screen.getByRole('button', { name: 'Use my current location' }));

    expect(geolocation.getCurrentPosition).toHaveBeenCalledWith(
      expect.any(Function),
      expect.any(Function),
      expect.objectContaining({ enableHighAccuracy: true, timeout: LOCATE_TIMEOUT_MS }),
    );
    expect(shown()).toEqual({ latitude: 6.5244, longitude: 3.3792 });
    const status = screen.getByRole('status');
    expect(status.textContent).toBe(
      `Detected accurate to within ~${Math.round(accuracy)}m.${coarse ? COARSE_NOTE : ''}`,
    );
    expect(screen.getByLabelText('Latitude')).toHaveProperty('value', '6.5244');
  },
);

test('shows "Locating…" while the device answers', async () => {
  const user = userEvent.setup();
  let answer: PositionCallback = () => undefined;
  const geolocation = fakeGeolocation((ok) => {
    answer = ok;
  });
  render(<Picker geolocation={geolocation} />);
  await user.click(screen.getByRole('button', { name: 'Use my current location' }));
  expect(screen.getByRole('button', { name: 'Locating…' })).toHaveProperty('disabled', true);
  act(() => answer(at(1, 2, 5)));
  expect(screen.getByRole('button', { name: 'Use my current location' })).toBeTruthy();
});

test.each([
  ['the device message', 'User denied Geolocation', 'User denied Geolocation'],
  ['a fallback without one', '', "Couldn't get your current location."],
])('a failure shows %s and keeps the value', async (_, message, expected) => {
  const user = userEvent.setup();
  const geolocation = fakeGeolocation((_ok, fail) =>
    fail({ code: 1, message } as GeolocationPositionError),
  );
  render(<Picker initial={{ latitude: 9, longitude: 8 }} geolocation={geolocation} />);
  await user.click(screen.getByRole('button', { name: 'Use my current location' }));
  expect(screen.getByRole('alert').textContent).toBe(expected);
  expect(shown()).toEqual({ latitude: 9, longitude: 8 });
});

test('without a position service it says so', async () => {
  const user = userEvent.setup();
  render(<Picker geolocation={null} />);
  await user.click(screen.getByRole('button', { name: 'Use my current location' }));
  expect(screen.getByRole('alert').textContent).toBe(NO_GEOLOCATION);
});

test('clearing "Latitude" keeps the old longitude', async () => {
  const user = userEvent.setup();
  const seen = vi.fn();
  render(<Picker initial={{ latitude: 6.45, longitude: 3.39 }} seen={seen} />);
  await user.clear(screen.getByLabelText('Latitude'));
  expect(shown()).toEqual({ latitude: null, longitude: 3.39 });
  await user.clear(screen.getByLabelText('Longitude'));
  expect(shown()).toBeNull();
});

test('typed coordinates set the value; one out of range is not taken', async () => {
  const user = userEvent.setup();
  render(<Picker />);
  await user.type(screen.getByLabelText('Latitude'), '7.25');
  await user.type(screen.getByLabelText('Longitude'), '190');
  expect(shown()).toEqual({ latitude: 7.25, longitude: 19 });
  expect(screen.getByText(/Click the map or drag the pin/).textContent).toBe(
    "Click the map or drag the pin to set your school's location, or type exact coordinates.",
  );
});

test('a value shows a pin whose icon is carried inline; none shows no pin', () => {
  const { container, unmount } = render(<Picker initial={{ latitude: 6.45, longitude: 3.39 }} />);
  const pin = container.querySelector('img.leaflet-marker-icon');
  expect(pin?.getAttribute('src')).toMatch(/^data:image\/png;base64,/);
  unmount();
  const empty = render(<Picker />);
  expect(empty.container.querySelector('img.leaflet-marker-icon')).toBeNull();
});
