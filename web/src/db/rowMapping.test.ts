import { describe, expect, it } from 'vitest';
import { recordToRow, rowToRecord } from './rowMapping';
import { validationError } from './validation';

describe('record to row', () => {
  it.each([
    ['students', { firstName: 'A' }, { first_name: 'A' }],
    ['students', { isActive: true, late: false }, { is_active: 1, late: 0 }],
    ['students', { school: { id: 'sc1' } }, { school_id: 'sc1' }],
    ['students', { class: { _id: 'c1', id: 'x' } }, { class_id: 'c1' }],
    ['students', { subjects: [{ id: 'a' }, 'b'] }, { subject_ids: '["a","b"]' }],
    ['students', { address: 'plain' }, { address: '"plain"' }],
    ['students', { address: null }, { address: null }],
    ['students', { skipped: undefined }, {}],
    ['teachers', { subjects: [{ _id: 's1' }] }, { subject_ids: '["s1"]' }],
    [
      'clubs',
      { membership: [{ id: 'm', status: 'ACTIVE' }] },
      { membership: '[{"id":"m","status":"ACTIVE"}]' },
    ],
    ['clubs', { members: [{ id: 'm' }] }, { member_ids: '["m"]' }],
    ['policies', { order: 3 }, { sort_order: 3 }],
    ['facilities', { group: 'G' }, { group_name: 'G' }],
    ['staff_movement_logs', { timestamp: 't' }, { timestamp_val: 't' }],
    ['disciplinary_records', { category: 'FIGHT' }, { category: 'FIGHT', type: 'FIGHT' }],
    [
      'maintenance_logs',
      { ref: { id: 'e1', model: 'Equipment' } },
      {
        ref: '{"id":"e1","model":"Equipment"}',
        item_type: 'Equipment',
        item_id: 'e1',
        item_type_ref: 'Equipment',
      },
    ],
    [
      'equipment_assignments',
      { assignedTo: { id: 't', model: 'Teacher' } },
      { assigned_to: '{"id":"t","model":"Teacher"}', assigned_to_model: 'Teacher' },
    ],
    [
      'mid_term_reports',
      { midTermPeriod: { startDate: '2026-09-07', endDate: '2026-10-23' } },
      { midterm_period_start: '2026-09-07', midterm_period_end: '2026-10-23' },
    ],
    [
      'mid_term_reports',
      { midTermPeriod: null, status: 'DRAFT' },
      { midterm_period_start: null, midterm_period_end: null, status: 'DRAFT' },
    ],
    [
      'mid_term_reports',
      { midtermPeriodStart: '2026-09-07', midtermPeriodEnd: '2026-10-23' },
      { midterm_period_start: '2026-09-07', midterm_period_end: '2026-10-23' },
    ],
  ])('%s %j', (table, record, row) => {
    expect(recordToRow(table, record)).toEqual(row);
  });
});

describe('row to record', () => {
  it('parses only JSON columns, and keeps texts that look like JSON elsewhere', () => {
    const record = rowToRecord('students', {
      first_name: 'true',
      last_name: '[1]',
      guardians: '[{"name":"K"}]',
      subject_ids: '',
      address: 'not json',
      is_active: 1,
      _deleted: 0,
    });
    expect(record).toEqual({
      firstName: 'true',
      lastName: '[1]',
      guardians: [{ name: 'K' }],
      subjectIds: null,
      address: 'not json',
      isActive: 1,
      Deleted: 0,
    });
  });

  it('parses the listed JSON columns of a view', () => {
    const r = rowToRecord('exams_with_event', { event: '{"id":"e"}', name: '{"x":1}' });
    expect(r).toEqual({ event: { id: 'e' }, name: '{"x":1}' });
  });
});

describe('validation', () => {
  it.each([
    [
      'students',
      { id: '1', firstName: 'A' },
      '[DB] put(students): missing required fields: lastName, studentId',
    ],
    ['students', { id: '1', firstName: 'A', lastName: 'B', studentId: 'S1' }, null],
    // The fields the local table cannot be without, the same the school server refuses to keep
    // a record without.
    [
      'students',
      { id: '1', firstName: 'A', lastName: 'B' },
      '[DB] put(students): missing required fields: studentId',
    ],
    ['payments', { id: 'p', student: { id: 's' }, amount: 1 }, null],
    [
      'payments',
      { id: 'p', student: { name: 'x' }, amount: 1 },
      '[DB] put(payments): missing required fields: studentId',
    ],
    [
      'payments',
      { id: 'p', studentId: 's', amount: '5' },
      '[DB] put(payments): field "amount" must be a finite number, got "5"',
    ],
    [
      'grades',
      { id: 'g', studentId: 's', score: Infinity },
      '[DB] put(grades): field "score" must be a finite number, got null',
    ],
    [
      'teachers',
      { id: 't' },
      '[DB] put(teachers): missing required fields: email, role, firstName, lastName',
    ],
    [
      'events',
      {},
      '[DB] put(events): missing required fields: title, description, type, category, startDate',
    ],
    ['notifications', {}, null],
  ])('%s %j', (store, record, error) => {
    expect(validationError(store, record)).toBe(error);
  });
});

describe('rows of many records of one shape', () => {
  it('fills each row from its own record, and names no column for an undefined field', () => {
    const rows = [
      { firstName: 'A', isActive: true, school: { id: 's1' } },
      { firstName: 'B', isActive: undefined, school: { id: 's2' } },
      { firstName: 'C', isActive: false, school: null },
    ].map((record) => recordToRow('students', record));
    expect(rows).toEqual([
      { first_name: 'A', is_active: 1, school_id: 's1' },
      { first_name: 'B', school_id: 's2' },
      { first_name: 'C', is_active: 0, school_id: null },
    ]);
    expect(Object.keys(rows[1])).toEqual(['first_name', 'school_id']);
  });

  it.each<[string, Record<string, unknown>, Array<[string, unknown]>]>([
    [
      'in place of the field the record has',
      { updatedAt: 'old', firstName: 'A', isDirty: true },
      [
        ['updated_at', 'new'],
        ['first_name', 'A'],
        ['is_dirty', 0],
      ],
    ],
    [
      'after the fields of a record without them',
      { firstName: 'A' },
      [
        ['first_name', 'A'],
        ['updated_at', 'new'],
        ['is_dirty', 0],
      ],
    ],
  ])('writes stamps as if spread over the record: %s', (_name, record, entries) => {
    const stamps = { updatedAt: 'new', isDirty: 0 };
    expect(Object.entries(recordToRow('students', record, stamps))).toEqual(entries);
    expect(recordToRow('students', record, stamps)).toEqual(
      recordToRow('students', { ...record, ...stamps }),
    );
    expect(record).not.toHaveProperty('updatedAt', 'new');
  });
});
