import { describe, expect, it } from 'vitest';
import {
  fleetMarkers,
  locationTrail,
  mapPoints,
  mapView,
  notShownText,
  positionOf,
  reportedText,
  trailLine,
  tripDistance,
  vehicleInput,
  type Movement,
  type TrailPoint,
  type VehicleRow,
} from './transportRules';

describe('a reported position', () => {
  it.each([
    ['an object', { latitude: 6.5, longitude: 3.4, description: 'Gate' }, [6.5, 3.4, 'Gate']],
    ['JSON text', '{"latitude":6.5,"longitude":3.4}', [6.5, 3.4, '']],
    ['no latitude', { longitude: 3.4 }, null],
    ['a latitude that is not a number', { latitude: NaN, longitude: 3.4 }, null],
    ['an endless longitude', { latitude: 1, longitude: Infinity }, null],
    ['a latitude sent as text', { latitude: '6.5', longitude: 3.4 }, null],
    ['text that is no JSON', 'somewhere', null],
    ['nothing', null, null],
  ])('from %s', (_what, location, expected) => {
    const got = positionOf(location);
    expect(got && [got.latitude, got.longitude, got.description]).toEqual(expected);
  });
});

const point = (lat: number, lng: number): TrailPoint => ({
  at: '2025-01-01T00:00:00Z',
  position: { latitude: lat, longitude: lng, description: '' },
});

describe('the map rules', () => {
  it('draws nothing without a point', () => {
    expect(mapView(mapPoints([], []))).toEqual({ kind: 'none' });
  });

  it('centres a single point at zoom 15', () => {
    expect(mapView([[6.5, 3.4]])).toEqual({ kind: 'centre', at: [6.5, 3.4], zoom: 15 });
    // The same point twice (a pin on its own trail) is still one point.
    expect(mapView(mapPoints([], [point(1, 2), point(1, 2)]))).toMatchObject({ kind: 'centre' });
  });

  it('fits several points with a padding of 40 and a zoom of at most 16', () => {
    expect(
      mapView([
        [1, 2],
        [3, 4],
      ]),
    ).toEqual({
      kind: 'fit',
      points: [
        [1, 2],
        [3, 4],
      ],
      padding: 40,
      maxZoom: 16,
    });
  });

  it('draws a line only for a trail of more than one point', () => {
    expect(trailLine([point(1, 2)])).toBeNull();
    expect(trailLine([point(1, 2), point(3, 4)])).toEqual([
      [1, 2],
      [3, 4],
    ]);
  });

  it('says when a vehicle reported, from the computer clock', () => {
    const at = new Date(2025, 2, 5, 14, 7).toISOString();
    expect(reportedText(at)).toBe('Reported 5 Mar, 14:07');
    expect(reportedText('not a time')).toBe('');
  });
});

const move = (id: string, at: string, lat: number | string | null): Movement => ({
  id,
  event: 'POSITION',
  timestampVal: at,
  location: lat === null ? { description: 'no fix' } : { latitude: lat, longitude: 3 },
});

describe('the trail behind the latest position', () => {
  const day = (h: number, d = 10) => new Date(2025, 2, d, h, 0).toISOString();
  const movements = [
    move('a', day(7, 9), 1),
    move('b', day(8), 2),
    move('c', day(9), 3),
    move('d', day(10), null),
    move('e', day(11), '4'),
  ];

  it('runs from the current trip start', () => {
    const { latest, trail } = locationTrail(movements, day(9));
    expect(latest?.id).toBe('c');
    expect(trail.map((p) => p.position.latitude)).toEqual([3]);
  });

  it("without a trip, holds the latest report's day, oldest first", () => {
    const { trail } = locationTrail(movements, null);
    expect(trail.map((p) => p.position.latitude)).toEqual([2, 3]);
  });

  it('falls back on the latest alone when the trip started after it', () => {
    const { latest, trail } = locationTrail([move('x', day(8), 5)], day(12));
    expect(latest?.id).toBe('x');
    expect(trail.map((p) => p.position.latitude)).toEqual([5]);
  });

  it('is empty when no movement has a position', () => {
    expect(locationTrail([move('d', day(10), null)], null)).toEqual({ latest: null, trail: [] });
  });
});

describe('the fleet markers', () => {
  const vehicles: VehicleRow[] = [
    {
      id: 'v1',
      name: 'Bus 1',
      registrationNumber: 'KJA 1',
      activeDriver: { firstName: 'Femi', lastName: 'Ola' },
      lastKnownLocation: { latitude: 6.5, longitude: 3.4, timestamp: '2025-01-01T00:00:00Z' },
      currentTrip: { id: 't1' },
    },
    {
      id: 'v2',
      registrationNumber: 'KJA 2',
      lastKnownLocation: { latitude: null, longitude: 3.4 },
    },
    { id: 'v3', name: 'Van', registrationNumber: 'KJA 3', lastKnownLocation: null },
  ];

  it('places the vehicles with a position and counts the others', () => {
    const opened: string[] = [];
    const { markers, unplaced } = fleetMarkers(vehicles, (id) => opened.push(id));
    expect(markers.map((m) => [m.label, m.sublabel, m.moving])).toEqual([
      ['Bus 1', 'Driver: Femi Ola', true],
    ]);
    markers[0].onOpen?.();
    expect(opened).toEqual(['v1']);
    expect(unplaced).toBe(2);
    expect(notShownText(unplaced)).toBe('2 vehicles not shown (no GPS position reported yet).');
    expect(notShownText(1)).toBe('1 vehicle not shown (no GPS position reported yet).');
  });
});

describe('the vehicle form', () => {
  const draft = {
    name: ' Bus 2 ',
    registrationNumber: ' kja 123 ab ',
    seatingCapacity: '30',
    status: 'AVAILABLE',
    route: ' Lekki ',
    odometerReading: '',
    lastInspectionDate: '2025-02-03',
    description: '',
  };

  it('sends the plate trimmed in capitals, the inspection at midnight UTC, no odometer as null', () => {
    expect(vehicleInput(draft)).toEqual({
      ok: true,
      input: {
        name: 'Bus 2',
        registrationNumber: 'KJA 123 AB',
        seatingCapacity: 30,
        route: 'Lekki',
        status: 'AVAILABLE',
        lastInspectionDate: '2025-02-03T00:00:00.000Z',
        odometerReading: null,
        description: '',
      },
    });
  });

  it.each([
    [{ name: '  ' }, "Enter the vehicle's name and registration number."],
    [{ registrationNumber: '' }, "Enter the vehicle's name and registration number."],
    [{ seatingCapacity: '0' }, 'Enter how many seats the vehicle has.'],
    [{ seatingCapacity: 'x' }, 'Enter how many seats the vehicle has.'],
    [{ seatingCapacity: '' }, 'Enter how many seats the vehicle has.'],
  ])('refuses %o', (patch, error) => {
    expect(vehicleInput({ ...draft, ...patch })).toEqual({ ok: false, error });
  });
});

describe('a trip distance', () => {
  it.each([
    [100, 130, 30],
    [100, 90, 0],
    [null, 90, null],
  ])('from %s to %s is %s', (start, end, km) => {
    expect(tripDistance(start, end)).toBe(km);
  });
});
