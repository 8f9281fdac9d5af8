import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadAssets } from './assets';

pageDbPerTest();

const load = async (termId?: string) =>
  loadAssets(await buildAnalyticsContext({ schoolId: 'school-1', termId }));

let n = 0;
const log = (item: string, model: string, extra: SeedRow = {}): SeedRow => {
  n += 1;
  return {
    id: `ml${n}`,
    item_id: item,
    item_type: model,
    item_type_ref: model,
    issue: `Issue ${n}`,
    status: 'OPEN',
    date_reported: '2026-02-02',
    ...extra,
  };
};

describe('the facilities, equipment and maintenance section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert(
      'facilities',
      {
        id: 'hall',
        name: 'Main Hall',
        type: 'HALL',
        capacity: 300,
        is_available: 1,
        status: 'ACTIVE',
      },
      // Still flagged available, but under maintenance: out of use.
      {
        id: 'lab',
        name: 'Lab',
        type: 'lab',
        capacity: 40,
        is_available: 1,
        status: 'UNDER_MAINTENANCE',
      },
      { id: 'pitch', name: 'Pitch', type: null, capacity: 0, is_available: 0, status: 'ACTIVE' },
      { id: 'old', name: 'Old Hall', type: 'HALL', capacity: 99, _deleted: 1 },
    );
    await insert('equipment', { id: 'eq', name: 'Microscope' }, { id: 'eq2', name: 'Projector' });
    await insert(
      'equipment_units',
      { id: 'u1', parent_id: 'eq', label: '#1', status: 'AVAILABLE' },
      { id: 'u2', parent_id: 'eq', label: '#2', status: 'in_use' },
      { id: 'u3', parent_id: 'eq2', label: 'A', status: null },
    );
    await insert('transportation', {
      id: 'van',
      name: '',
      registration_number: 'XYZ-9',
      seating_capacity: 12,
    });
    await insert('wards', { id: 'w', name: 'Amina' });
    await insert('rooms', { id: 'room', ward_id: 'w', room_number: '12' });
  });

  it('counts facilities out of use, equipment, and the logs of the window by item', async () => {
    await insert(
      'maintenance_logs',
      log('u2', 'EquipmentUnit', { date_reported: '2026-03-01' }),
      log('u2', 'EquipmentUnit', { status: 'resolved' }),
      log('lab', 'Facility', { status: 'RESOLVED' }),
      log('van', 'Transportation', { issue: '' }),
      log('room', 'Room'),
      log('eq2', 'Equipment'),
      // An item that is nowhere on this computer.
      log('missing', 'Facility', { date_reported: '2026-01-06' }),
      // Outside the window, and deleted.
      log('hall', 'Facility', { date_reported: '2025-12-01' }),
      log('hall', 'Facility', { _deleted: 1 }),
    );
    const record = await load('t1');
    const tile = (label: string) => labelled(record.tiles, label);
    expect(tile('Facilities')).toMatchObject({ value: '3', hint: 'Capacity 340' });
    expect(tile('Facilities out of use')).toMatchObject({ value: '2', tone: 'amber' });
    expect(tile('Equipment kinds')).toMatchObject({ value: '2', to: '/admin/assets/equipment' });
    expect(tile('Equipment units').value).toBe('3');
    expect(tile('Maintenance logs')).toMatchObject({ value: '7', detail: 'logs' });
    expect(tile('Open issues')).toMatchObject({ value: '5', tone: 'red', detail: 'open' });
    expect(tile('Resolved')).toMatchObject({ value: '2', hint: '28.6% of logs' });
    expect(record.bests).toEqual([
      { label: 'Most reported item', name: 'Microscope #2', value: '2 logs', tone: 'worst' },
    ]);

    const rows = record.details.logs.rows;
    expect(rows[0]).toEqual({
      reported: '2026-03-01',
      item: 'Microscope #2',
      issue: 'Issue 1',
      status: 'Open',
      to: '/admin/assets/maintenance',
    });
    const itemOf = (id: string) => rows.find((r) => r.issue === id || r.item === id);
    expect(itemOf('XYZ-9')).toMatchObject({ issue: '—' });
    expect(itemOf('Room 12')).toBeDefined();
    expect(itemOf('Projector')).toBeDefined();
    // Named by its kind in the tables when the item is nowhere.
    expect(rows[rows.length - 1]).toMatchObject({ reported: '2026-01-06', item: 'Facility' });
    expect(record.details.open.rows).toHaveLength(5);

    const chart = (title: string) => record.charts.find((c) => c.title === title);
    expect(chart('Facilities by type')).toMatchObject({
      labels: ['Hall', 'Lab', 'Not set'],
      series: [{ data: [1, 1, 1] }],
    });
    expect(chart('Equipment units by status')).toMatchObject({
      labels: ['Available', 'In use', 'Not set'],
    });
    expect(chart('Maintenance logs by kind of item')).toMatchObject({
      labels: ['Equipmentunit', 'Facility', 'Transportation', 'Room', 'Equipment'],
      series: [{ label: 'Logs', data: [2, 2, 1, 1, 1] }],
    });
  });

  it('ranks an item found nowhere as "Unknown item"', async () => {
    await insert(
      'maintenance_logs',
      log('missing', 'Facility'),
      log('missing', 'Facility'),
      log('hall', 'Facility'),
    );
    const record = await load();
    expect(record.bests).toEqual([
      { label: 'Most reported item', name: 'Unknown item', value: '2 logs', tone: 'worst' },
    ]);
  });
});
