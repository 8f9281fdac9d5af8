import { describe, expect, it } from 'vitest';
import { deviceLocation, LOCATION_NOTE, LOCATION_TEXTS, positionErrorText } from './deviceLocation';
import {
  attendanceStats,
  monthGrid,
  signInFailureText,
  stepMonth,
  todayRecordOf,
  todayStateOf,
} from './myAttendanceFigures';
import { registerCards, rosterOf, trendOf } from './staffRegisterFigures';

const geo = (outcome: { error?: { code?: number; message?: string }; throws?: Error }) =>
  ({
    getCurrentPosition(
      ok: PositionCallback,
      fail: PositionErrorCallback,
      options: PositionOptions,
    ) {
      expect(options).toEqual({ enableHighAccuracy: true, timeout: 10_000, maximumAge: 60_000 });
      if (outcome.throws) throw outcome.throws;
      if (outcome.error) fail(outcome.error as GeolocationPositionError);
      else ok({ coords: { latitude: 6.5, longitude: 3.4 } } as GeolocationPosition);
    },
  }) as unknown as Geolocation;

describe('position fix', () => {
  it.each([
    ['no service', undefined, LOCATION_TEXTS.unavailable],
    ['code 1', geo({ error: { code: 1 } }), LOCATION_TEXTS.denied],
    ['code 2', geo({ error: { code: 2 } }), LOCATION_TEXTS.notFound],
    ['code 3', geo({ error: { code: 3 } }), 'Finding your location took too long. Try again.'],
    ['other with a message', geo({ error: { code: 9, message: 'Boom' } }), 'Boom'],
    ['other without a message', geo({ error: { code: 9 } }), "Couldn't get your location."],
    ['a throwing service', geo({ throws: new Error('No way') }), 'No way'],
  ])('%s', async (_case, service, text) => {
    expect(await deviceLocation(service)).toEqual({ error: text });
  });

  it('resolves a location, and the desktop texts never point at another system', async () => {
    expect(await deviceLocation(geo({}))).toEqual({ location: { latitude: 6.5, longitude: 3.4 } });
    expect(positionErrorText({ code: 1 })).toContain("your desktop's Settings → Privacy");
    expect(LOCATION_NOTE.startsWith("Computers don't have GPS, so your desktop estimates")).toBe(
      true,
    );
  });
});

describe('sign-in failure text', () => {
  it.each([
    [
      'Location is required',
      LOCATION_TEXTS.denied,
      `Your school needs your location to sign you in. ${LOCATION_TEXTS.denied}`,
    ],
    ['location is required', undefined, 'location is required'],
    [
      'You must be within 200 meters of the school',
      undefined,
      `You must be within 200 meters of the school. ${LOCATION_NOTE}`,
    ],
    ['', undefined, 'Sign in failed'],
  ])('%s', (message, fixError, text) => {
    expect(signInFailureText(message, fixError)).toBe(text);
  });
});

describe('history figures', () => {
  const now = new Date('2026-05-06T23:30:00Z');
  const day = (date: string, status: string, extra = {}) => ({
    id: date + status,
    date,
    status,
    ...extra,
  });

  it('finds today by the UTC date and counts the stats strip', () => {
    const records = [
      day('2026-05-06T00:00:00.000Z', 'PRESENT', { signInTime: '2026-05-06T07:00:00Z' }),
      day('2026-05-05T00:00:00.000Z', 'PRESENT', { late: true }),
      day('2026-05-04T00:00:00.000Z', 'ON_LEAVE'),
      day('2026-05-01T00:00:00.000Z', 'EXCUSED'),
      day('2026-04-30T00:00:00.000Z', 'ABSENT'),
      day('2026-04-29T00:00:00.000Z', 'NOT_MARKED'),
    ];
    expect(todayRecordOf(records, now)?.id).toBe(records[0].id);
    expect(todayStateOf(records[0])).toEqual({ kind: 'signedIn' });
    expect(todayStateOf(records[2])).toEqual({ kind: 'markedOtherwise', status: 'ON_LEAVE' });
    expect(attendanceStats(records)).toEqual({
      present: 2,
      late: 1,
      excusedOrLeave: 2,
      absent: 1,
      rate: 40,
    });
    expect(attendanceStats([records[5]]).rate).toBeNull();
  });

  it('lays out a month by UTC weekday and steps across years', () => {
    const cells = monthGrid(2026, 4, [day('2026-05-06T00:00:00.000Z', 'PRESENT')]);
    // 1 May 2026 is a Friday: five blanks before it.
    expect(cells.slice(0, 6).map((c) => c?.day ?? null)).toEqual([null, null, null, null, null, 1]);
    expect(cells.filter(Boolean)).toHaveLength(31);
    expect(cells.find((c) => c?.day === 6)?.record?.status).toBe('PRESENT');
    expect(stepMonth(2026, 0, -1)).toEqual({ year: 2025, month: 11 });
    expect(stepMonth(2025, 11, 1)).toEqual({ year: 2026, month: 0 });
  });
});

describe('register figures', () => {
  it('counts the day against the whole staff and the late flags without the server', () => {
    const records = [
      { id: 'a', status: 'PRESENT', late: 1 },
      { id: 'b', status: 'PRESENT' },
      { id: 'c', status: 'ON_LEAVE' },
      { id: 'd', status: 'ABSENT' },
    ];
    expect(registerCards(10, records, null)).toEqual({
      present: 2,
      presentPercent: 20,
      absent: 1,
      excused: 0,
      onLeave: 1,
      notMarked: 6,
      late: 1,
    });
    expect(registerCards(10, records, 4).late).toBe(4);
    expect(registerCards(0, [], null).presentPercent).toBe(0);
  });

  it('draws a 3 % bar for a day with 1 present of 50, and leaves out older days', () => {
    const now = new Date(2026, 4, 31, 12);
    const records = [
      ...Array.from({ length: 50 }, (_, i) => ({
        id: `x${i}`,
        date: '2026-05-20T00:00:00.000Z',
        status: i ? 'ABSENT' : 'PRESENT',
      })),
      { id: 'y', date: '2026-05-10T00:00:00.000Z', status: 'PRESENT' },
      { id: 'old', date: '2026-04-01T00:00:00.000Z', status: 'PRESENT' },
    ];
    expect(trendOf(records, now)).toEqual([
      { day: '2026-05-10', percent: 100, height: 100 },
      { day: '2026-05-20', percent: 2, height: 3 },
    ]);
  });

  it('filters the roster by type and sorts it by last name', () => {
    const staff = [
      { id: '1', lastName: 'Zubair', staffType: 'Teacher' },
      { id: '2', lastName: 'Adeyemi', staffType: 'NonTeachingStaff' },
      { id: '3', lastName: 'Bello', staffType: 'TEACHER' },
    ];
    expect(rosterOf(staff, 'all').map((s) => s.id)).toEqual(['2', '3', '1']);
    expect(rosterOf(staff, 'teachers').map((s) => s.id)).toEqual(['3', '1']);
    expect(rosterOf(staff, 'non-teaching').map((s) => s.id)).toEqual(['2']);
  });
});
