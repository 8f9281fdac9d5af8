import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadBoarding } from './boarding';

pageDbPerTest();

const load = async (termId?: string) =>
  loadBoarding(await buildAnalyticsContext({ schoolId: 'school-1', termId }));

let n = 0;
const trip = (vehicle: string, extra: SeedRow = {}): SeedRow => {
  n += 1;
  return {
    id: `trip${n}`,
    vehicle_id: vehicle,
    driver_id: 'drv',
    start_time: '2026-02-02T07:00:00Z',
    status: 'COMPLETED',
    passenger_count: 10,
    fuel_used: 5,
    start_odometer: 1000,
    end_odometer: 1020,
    ...extra,
  };
};

describe('the hostel and transport section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert(
      'wards',
      { id: 'w-amina', name: 'Amina House' },
      { id: 'w-empty', name: 'Bello House' },
      { id: 'w-cole', name: 'Cole House' },
    );
    await insert(
      'rooms',
      { id: 'r1', ward_id: 'w-amina', room_number: '1', capacity: 4 },
      { id: 'r2', ward_id: 'w-amina', room_number: '2', capacity: 4 },
      { id: 'r3', ward_id: 'w-cole', room_number: '1', capacity: 2 },
      { id: 'r4', ward_id: 'w-cole', room_number: '9', capacity: 50, _deleted: 1 },
    );
    const allocation = (id: string, ward: string, status: string) => ({
      id,
      room_id: 'r1',
      ward_id: ward,
      student_id: `s-${id}`,
      date_allocated: '2026-01-06',
      status,
    });
    await insert(
      'room_allocations',
      allocation('a1', 'w-amina', 'ACTIVE'),
      allocation('a2', 'w-amina', 'active'),
      allocation('a3', 'w-amina', 'VACATED'),
      allocation('a4', 'w-cole', 'ACTIVE'),
      allocation('a5', 'w-cole', 'ACTIVE'),
    );
    await insert(
      'transportation',
      {
        id: 'bus',
        name: 'Blue Bus',
        registration_number: 'ABC-1',
        seating_capacity: 30,
        status: 'ACTIVE',
      },
      {
        id: 'van',
        name: '',
        registration_number: 'XYZ-9',
        seating_capacity: 12,
        status: 'UNDER_REPAIR',
      },
    );
  });

  it('adds no distance for a reading that went backwards and lists a ward without rooms unranked', async () => {
    await insert(
      'trip_sessions',
      trip('bus'),
      trip('bus', { start_odometer: 5000, end_odometer: 4990, issues_reported: 'Flat tyre' }),
      trip('van', {
        status: 'IN_PROGRESS',
        passenger_count: 4,
        fuel_used: 2.5,
        end_odometer: null,
      }),
      trip('van', { start_time: '2026-06-01T07:00:00Z' }),
      trip('bus', { _deleted: 1 }),
    );
    const record = await load('t1');
    const tile = (label: string) => labelled(record.tiles, label);
    expect(tile('Wards')).toMatchObject({ value: '3', detail: 'wards' });
    expect(tile('Rooms').value).toBe('3');
    expect(tile('Beds').value).toBe('10');
    expect(tile('Boarders')).toMatchObject({ value: '4', hint: '40% full' });
    expect(tile('Free beds').value).toBe('6');
    expect(tile('Vehicles')).toMatchObject({
      value: '2',
      hint: '42 seats',
      to: '/admin/assets/transport',
    });
    expect(tile('Trips')).toMatchObject({ value: '3', hint: '2 completed', detail: 'vehicles' });
    expect(tile('Passengers carried').value).toBe('24');
    expect(tile('Distance covered').value).toBe('20 km');
    expect(tile('Fuel used').value).toBe('12.5 L');
    expect(tile('Trips with issues')).toMatchObject({ value: '1', tone: 'amber' });

    expect(record.details.wards.rows).toEqual([
      {
        ward: 'Amina House',
        rooms: '2',
        beds: '8',
        boarders: '2',
        full: '25%',
        to: '/admin/assets/hostel/w-amina',
      },
      {
        ward: 'Bello House',
        rooms: '0',
        beds: '0',
        boarders: '0',
        full: '—',
        to: '/admin/assets/hostel/w-empty',
      },
      {
        ward: 'Cole House',
        rooms: '1',
        beds: '2',
        boarders: '2',
        full: '100%',
        to: '/admin/assets/hostel/w-cole',
      },
    ]);
    expect(record.bests).toEqual([
      {
        label: 'Fullest ward',
        name: 'Cole House',
        value: '100% full',
        tone: 'best',
        neutral: true,
        to: '/admin/assets/hostel/w-cole',
      },
      {
        label: 'Busiest vehicle',
        name: 'Blue Bus',
        value: '2 trips',
        tone: 'best',
        to: '/admin/assets/transport/bus',
      },
    ]);
    expect(record.details.vehicles.rows).toEqual([
      { vehicle: 'Blue Bus', trips: '2', passengers: '20', to: '/admin/assets/transport/bus' },
      { vehicle: 'XYZ-9', trips: '1', passengers: '4', to: '/admin/assets/transport/van' },
    ]);
    const chart = (title: string) => record.charts.find((c) => c.title === title);
    expect(chart('Beds and boarders by ward')?.series).toEqual([
      { label: 'Beds', data: [8, 0, 2] },
      { label: 'Boarders', data: [2, 0, 2] },
    ]);
    expect(chart('Vehicles by status')).toMatchObject({ labels: ['Active', 'Under repair'] });
  });

  it('shows "0 km" when every reading went backwards', async () => {
    await insert('trip_sessions', trip('bus', { start_odometer: 200, end_odometer: 100 }));
    const record = await load();
    expect(labelled(record.tiles, 'Distance covered').value).toBe('0 km');
  });
});
