import { describe, expect, it } from 'vitest';
import {
  bookableStatus,
  facilityBadge,
  listDialogRecord,
  localId,
  withTag,
  withoutEmpty,
} from './facilityRules';
import {
  pageOfRows,
  quantityText,
  quantityToSend,
  seedUnitInputs,
  unitEditInput,
  usedTimes,
} from './equipmentRules';
import { filterLogs, itemIndex, logInput, reportedDateToSend, shownItem } from './maintenanceRules';

describe('facility rules', () => {
  it.each([
    ['OPERATIONAL', 1, 'Available'],
    ['OPERATIONAL', true, 'Available'],
    ['OPERATIONAL', 0, 'Unavailable'],
    // Any other status shows its own value, never the operational facility's "Available".
    ['AVAILABLE', 1, 'AVAILABLE'],
    ['AVAILABLE', 0, 'AVAILABLE'],
    ['UNDER_MAINTENANCE', 0, 'UNDER_MAINTENANCE'],
    ['CLOSE', 0, 'CLOSE'],
  ])('badges %s with availability %s as "%s"', (status, isAvailable, badge) => {
    expect(facilityBadge({ status, isAvailable })).toBe(badge);
  });

  it.each([
    ['CLOSE', false],
    ['UNAVAILABLE', false],
    ['IN_USE', false],
    ['UNDER_MAINTENANCE', false],
    ['AVAILABLE', true],
    ['OPERATIONAL', true],
  ])('a facility set to %s is bookable: %s', (status, bookable) => {
    expect(bookableStatus(status)).toBe(bookable);
  });

  it('writes the list dialog record with a number or null capacity', () => {
    const now = new Date('2025-01-20T10:00:00.000Z');
    const draft = {
      name: ' Main Hall ',
      type: 'Hall',
      category: '',
      capacity: '',
      location: 'Block A',
      description: '',
      isAvailable: false,
    };
    expect(listDialogRecord(draft, 'f1', 's1', now)).toEqual({
      id: 'f1',
      school: 's1',
      name: 'Main Hall',
      type: 'Hall',
      category: '',
      capacity: null,
      location: 'Block A',
      description: '',
      isAvailable: 0,
      status: 'OPERATIONAL',
      shared: 0,
      updatedAt: '2025-01-20T10:00:00.000Z',
    });
    expect(listDialogRecord({ ...draft, capacity: '30' }, 'f1', 's1', now).capacity).toBe(30);
  });

  it('keeps one tag per text and leaves blanks out', () => {
    expect(withTag(withTag(['AC'], ' Stage lights '), 'Stage lights')).toEqual([
      'AC',
      'Stage lights',
    ]);
    expect(withTag(['AC'], '   ')).toEqual(['AC']);
  });

  it('leaves empty texts, numbers and lists out of a save', () => {
    expect(
      withoutEmpty({
        name: ' Lab ',
        type: '',
        capacity: undefined,
        features: [],
        shared: false,
        images: ['a'],
      }),
    ).toEqual({ name: 'Lab', shared: false, images: ['a'] });
  });

  it('makes a prefixed id where no UUID source exists', () => {
    const uuid = globalThis.crypto.randomUUID;
    Object.defineProperty(globalThis.crypto, 'randomUUID', {
      value: undefined,
      configurable: true,
    });
    try {
      expect(localId('fac', 1700000000000)).toMatch(/^fac_1700000000000_[0-9a-z]{6}$/);
    } finally {
      Object.defineProperty(globalThis.crypto, 'randomUUID', { value: uuid, configurable: true });
    }
    expect(localId('fac')).toMatch(/^[0-9a-f-]{36}$/);
  });
});

describe('equipment rules', () => {
  it.each([
    [15, 15, false],
    [16, 15, true],
    [3, 3, false],
  ])('a read of %i rows shows %i and more pages: %s', (rows, shown, more) => {
    const page = pageOfRows(Array.from({ length: rows }, (_, i) => i));
    expect(page.items).toHaveLength(shown);
    expect(page.hasMore).toBe(more);
  });

  it('words quantities and uses', () => {
    expect(quantityText(0)).toBe('Out of stock');
    expect(quantityText(null)).toBe('Out of stock');
    expect(quantityText(4)).toBe('Qty: 4');
    expect(usedTimes(1)).toBe('Used 1 time');
    expect(usedTimes(3)).toBe('Used 3 times');
    expect(quantityToSend('', 1)).toBe(1);
    expect(quantityToSend('x', 1)).toBe(1);
    expect(quantityToSend('4', 1)).toBe(4);
  });

  it('seeds only the unit rows with a label, pointing at the item', () => {
    expect(
      seedUnitInputs(
        [
          { label: ' Projector A ', serialNumber: '' },
          { label: '  ', serialNumber: 'SN9' },
          { label: 'Projector B', serialNumber: ' SN2 ' },
        ],
        'item-1',
      ),
    ).toEqual([
      { parent: 'item-1', label: 'Projector A', status: 'AVAILABLE', isAvailable: true },
      {
        parent: 'item-1',
        label: 'Projector B',
        serialNumber: 'SN2',
        status: 'AVAILABLE',
        isAvailable: true,
      },
    ]);
  });

  it.each([
    ['AVAILABLE', true],
    ['IN_USE', false],
    ['UNDER_MAINTENANCE', false],
  ])('a unit edited to %s is sent with isAvailable %s', (status, isAvailable) => {
    expect(
      unitEditInput({ status, condition: 'GOOD', location: '', serialNumber: 'S1', image: '' }),
    ).toEqual({ status, condition: 'GOOD', serialNumber: 'S1', isAvailable });
  });
});

describe('maintenance rules', () => {
  const index = itemIndex({
    facilities: [{ id: 'f1', name: '' }],
    equipment: [{ id: 'e1', name: 'Projector' }],
    units: [
      { id: 'u1', parent: 'e1', label: 'Unit A' },
      { id: 'u2', parent: 'e1', label: '', serialNumber: 'SN-77' },
      { id: 'u3', parent: { id: 'e1' } },
      { id: 'u4', parent: 'gone', label: 'Orphan' },
    ],
    vehicles: [{ id: 'v1', name: 'Bus 2', registrationNumber: 'KJA 123 AB' }],
    rooms: [{ id: 'r1', ward: { name: 'Girls Ward' }, roomNumber: 4 }],
  });
  const log = (model: string, id: string) => ({ ref: { model, id } });

  it.each([
    [log('Facility', 'f1'), 'Unnamed facility', '/admin/assets/facilities/f1', 'Facility'],
    [log('EquipmentUnit', 'u1'), 'Projector · Unit A', '/admin/assets/equipment/e1', 'Equipment'],
    [log('EquipmentUnit', 'u2'), 'Projector · SN-77', '/admin/assets/equipment/e1', 'Equipment'],
    [log('EquipmentUnit', 'u3'), 'Projector · Unit', '/admin/assets/equipment/e1', 'Equipment'],
    [log('EquipmentUnit', 'u4'), 'Orphan', null, 'Equipment'],
    [log('Equipment', 'e1'), 'Projector', '/admin/assets/equipment/e1', 'Equipment'],
    [log('Transportation', 'v1'), 'Bus 2 · KJA 123 AB', '/admin/assets/transport/v1', 'Vehicle'],
    [log('Room', 'r1'), 'Girls Ward · Room 4', '/admin/assets/hostel', 'Hostel room'],
    [log('Boat', 'b1'), 'Removed item', null, 'Asset'],
    [log('Facility', 'missing'), 'Removed item', null, 'Facility'],
    [
      { itemType: 'Facility', itemId: { _id: 'f1' } },
      'Unnamed facility',
      '/admin/assets/facilities/f1',
      'Facility',
    ],
    [
      { ref: JSON.stringify({ model: 'Room', id: 'r1' }) },
      'Girls Ward · Room 4',
      '/admin/assets/hostel',
      'Hostel room',
    ],
  ])('names the item of %j', (row, name, link, type) => {
    expect(shownItem(row, index)).toEqual({ name, link, type });
  });

  it('filters by type, status and a search over names, issues and notes', () => {
    const logs = [
      { id: '1', ...log('Equipment', 'e1'), status: 'PENDING', issue: 'Bulb' },
      {
        id: '2',
        ...log('EquipmentUnit', 'u1'),
        status: 'RESOLVED',
        issue: 'Lens',
        resolutionNote: 'Glued the hinge',
      },
      { id: '3', ...log('Facility', 'f1'), status: 'PENDING', issue: 'Door' },
    ];
    const ids = (f: { status?: string; type?: string; search?: string }) =>
      filterLogs(logs, index, { status: '', type: '', search: '', ...f }).map((l) => l.id);
    expect(ids({ type: 'Equipment' })).toEqual(['1', '2']);
    expect(ids({ status: 'PENDING' })).toEqual(['1', '3']);
    expect(ids({ search: 'HINGE' })).toEqual(['2']);
    expect(ids({ search: 'unnamed' })).toEqual(['3']);
  });

  it('sends a reported date only when the day changed: today as now, another day at midnight UTC', () => {
    const now = new Date(2025, 0, 25, 14, 30);
    const stored = new Date(2025, 0, 10, 9, 0).toISOString();
    expect(reportedDateToSend('2025-01-10', stored, now)).toBeUndefined();
    expect(reportedDateToSend('2025-01-25', stored, now)).toBe(now.toISOString());
    expect(reportedDateToSend('2025-01-20', stored, now)).toBe('2025-01-20T00:00:00.000Z');
  });

  it('checks the item before the issue, then trims what it sends', () => {
    const draft = {
      model: 'Facility',
      itemId: '',
      issue: '',
      status: 'PENDING',
      day: '',
      resolutionNote: '',
    };
    expect(logInput(draft, null, new Date())).toEqual({ error: 'Choose what the issue is about.' });
    expect(logInput({ ...draft, itemId: 'f1' }, null, new Date())).toEqual({
      error: 'Describe the issue.',
    });
    expect(
      logInput({ ...draft, itemId: 'f1', issue: ' Leak ', resolutionNote: ' ' }, null, new Date()),
    ).toEqual({
      input: {
        ref: { id: 'f1', model: 'Facility' },
        issue: 'Leak',
        status: 'PENDING',
        resolutionNote: '',
      },
    });
  });
});
