import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';
import type { SqlHandle } from './connection';

let t: TestDb;
let db: SqlHandle;
beforeAll(async () => {
  t = await startTestDb();
  db = await t.db.init({ dbName: 'rules' });
});
afterAll(() => t.stop());

type Row = Record<string, string | number | null>;

async function insert(table: string, row: Row): Promise<void> {
  const columns = Object.keys(row);
  await db.execute(
    `INSERT INTO ${table} (${columns.join(', ')}) VALUES (${columns.map(() => '?').join(', ')})`,
    Object.values(row),
  );
}

const person = (id: string, extra: Row = {}): Row => ({
  id,
  first_name: 'A',
  last_name: 'B',
  ...extra,
});
const gradeKey = {
  student_id: 's',
  subject_id: 'm',
  question_id: 'q',
  cass_id: 'c',
  term_id: 't',
  type: 'EXAM',
};

// [table, first row, second row]: the second repeats what must be unique.
const UNIQUE: [string, Row, Row][] = [
  ['teachers', person('t1', { email: 'same@x' }), person('t2', { email: 'same@x' })],
  [
    'non_teaching_staff',
    person('n1', { email: 'same@x', role: 'r', role_category: 'c' }),
    person('n2', { email: 'same@x', role: 'r', role_category: 'c' }),
  ],
  ['students', person('s1', { student_id: 'ST-1' }), person('s2', { student_id: 'ST-1' })],
  [
    'class_sections',
    { id: 'cs1', class_id: 'c', section: 'A' },
    { id: 'cs2', class_id: 'c', section: 'A' },
  ],
  [
    'sessions',
    { id: 'se1', school_id: 'sc', year: 2026 },
    { id: 'se2', school_id: 'sc', year: 2026 },
  ],
  [
    'terms',
    { id: 'te1', session_id: 'se', name: 'First' },
    { id: 'te2', session_id: 'se', name: 'First' },
  ],
  [
    'cass',
    { id: 'ca1', term_id: 't', name: 'Test', percentage: 10 },
    { id: 'ca2', term_id: 't', name: 'Test', percentage: 20 },
  ],
  [
    'subjects',
    { id: 'su1', school_id: 'sc', name: 'Maths' },
    { id: 'su2', school_id: 'sc', name: 'Maths' },
  ],
  [
    'exams',
    { id: 'e1', school_id: 'sc', session_id: 's', term_id: 't', name: 'Mid' },
    { id: 'e2', school_id: 'sc', session_id: 's', term_id: 't', name: 'Mid' },
  ],
  [
    'exam_types',
    { id: 'et1', exam_id: 'e', type: 'OBJ' },
    { id: 'et2', exam_id: 'e', type: 'OBJ' },
  ],
  ['grade_records', { id: 'g1', ...gradeKey }, { id: 'g2', ...gradeKey }],
  [
    'terminal_reports',
    { id: 'tr1', student_id: 's', term_id: 't' },
    { id: 'tr2', student_id: 's', term_id: 't' },
  ],
  [
    'mid_term_reports',
    { id: 'mr1', student_id: 's', term_id: 't' },
    { id: 'mr2', student_id: 's', term_id: 't' },
  ],
  [
    'weekly_reports',
    { id: 'w1', student_id: 's', term_id: 't', week_start: 'a', week_end: 'b' },
    { id: 'w2', student_id: 's', term_id: 't', week_start: 'x', week_end: 'b' },
  ],
  [
    'student_exam_sessions',
    { id: 'x1', student_id: 's', exam_id: 'e', exam_type_id: 'et' },
    { id: 'x2', student_id: 's', exam_id: 'e', exam_type_id: 'et' },
  ],
  [
    'exam_access_codes',
    { id: 'ac1', code: 'K', exam_type_id: 'et', school_id: 'sc' },
    { id: 'ac2', code: 'K', exam_type_id: 'et', school_id: 'sc' },
  ],
  [
    'attendance',
    { id: 'a1', student_id: 's', school_id: 'sc', date: '2026-03-02T00:00:00.000Z' },
    { id: 'a2', student_id: 's', school_id: 'sc', date: '2026-03-02T00:00:00.000Z' },
  ],
  [
    'staff_attendance',
    { id: 'sa1', staff_id: 'p', school_id: 'sc', date: 'd' },
    { id: 'sa2', staff_id: 'p', school_id: 'sc', date: 'd' },
  ],
  [
    'payments',
    { id: 'p1', student_id: 's', amount: 1, receipt_number: 'R1' },
    { id: 'p2', student_id: 's', amount: 2, receipt_number: 'R1' },
  ],
  ['risk_weights', { id: 'rw1', school_id: 'sc' }, { id: 'rw2', school_id: 'sc' }],
  [
    'awards',
    { id: 'aw1', school_id: 'sc', title: 'Best', description: 'd', category: 'c' },
    { id: 'aw2', school_id: 'sc', title: 'Best', description: 'd', category: 'c' },
  ],
  [
    'facilities',
    { id: 'f1', school_id: 'sc', name: 'Lab' },
    { id: 'f2', school_id: 'sc', name: 'Lab' },
  ],
  ['class_timetables', { id: 'ct1', class_id: 'c' }, { id: 'ct2', class_id: 'c' }],
  ['schools', { id: 'sc1', email: 'school@x' }, { id: 'sc2', email: 'school@x' }],
];

// Rows that look alike but must both be kept.
const BOTH_KEPT: [string, Row, Row][] = [
  [
    'classes',
    { id: 'cl1', school_id: 'sc', name: 'JSS 1' },
    { id: 'cl2', school_id: 'sc', name: 'JSS 1' },
  ],
  [
    'grade_records',
    { id: 'gn1', ...gradeKey, cass_id: null },
    { id: 'gn2', ...gradeKey, cass_id: null },
  ],
  [
    'payments',
    { id: 'pn1', student_id: 's', amount: 1 },
    { id: 'pn2', student_id: 's', amount: 1 },
  ],
  [
    'attendance',
    { id: 'ad1', student_id: 's2', school_id: 'sc', date: '2026-03-02T00:00:00.000Z' },
    { id: 'ad2', student_id: 's2', school_id: 'sc', date: '2026-03-03T00:00:00.000Z' },
  ],
];

const today = new Date().toISOString().slice(0, 10);

// [table, row, column, value it reads]
const DEFAULTS: [string, Row, string, string | number][] = [
  ['teachers', person('dt', { email: 'dt@x' }), 'staff_type', 'Teacher'],
  ['teachers', person('dt2', { email: 'dt2@x' }), 'status', 'PENDING'],
  ['students', person('ds', { student_id: 'D-1' }), 'behavioral_points', 100],
  [
    'non_teaching_staff',
    person('dn', { email: 'dn@x', role: 'r', role_category: 'c' }),
    'staff_type',
    'NonTeachingStaff',
  ],
  ['classes', { id: 'dc', name: 'X' }, 'status', 'ACTIVE'],
  [
    'events',
    { id: 'de', title: 't', description: 'd', type: 'T', category: 'C', start_date: today },
    'color',
    '#007bff',
  ],
  ['attendance', { id: 'da', student_id: 's9', date: 'd' }, 'status', 'NOT_MARKED'],
  ['attendance', { id: 'da2', student_id: 's8', date: 'd' }, 'marked_by', 'SYSTEM'],
  ['assignments', { id: 'dg', title: 't' }, 'status', 'DRAFT'],
  ['assignments', { id: 'dg2', title: 't' }, 'total_points', 100],
  ['disciplinary_records', { id: 'dd', type: 'T', title: 't' }, 'date', today],
  ['disciplinary_records', { id: 'dd2', type: 'T', title: 't' }, 'category', 'CONDUCT'],
  ['rooms', { id: 'dr', ward_id: 'w', room_number: '1' }, 'capacity', 4],
  ['risk_weights', { id: 'dw', school_id: 'dws' }, 'engagement_weight', 0],
  ['risk_weights', { id: 'dw2', school_id: 'dws2' }, 'attendance_weight', 40],
  ['scholarships', { id: 'dsch', student_id: 's', name: 'n', amount: 1 }, 'type', 'FULL'],
  ['grade_records', { id: 'dgr' }, 'modification_lock', 'OPEN'],
  ['grade_records', { id: 'dgr2' }, 'review_status', 'APPROVED'],
  [
    'student_exam_sessions',
    { id: 'dses', student_id: 's', exam_id: 'e', exam_type_id: 'x' },
    'status',
    'not_started',
  ],
  [
    'transportation',
    { id: 'dv', registration_number: 'R', seating_capacity: 3 },
    'type',
    'Transportation',
  ],
  [
    'book_loans',
    { id: 'dl', book_id: 'b', borrower: '{}', date_borrowed: 'a', due_date: 'b' },
    'status',
    'BORROWED',
  ],
  [
    'sync_log',
    { id: 'dq', store_name: 's', record_id: 'r', operation: 'update', created_at: 'n' },
    'status',
    'pending',
  ],
  [
    'sync_log',
    { id: 'dq2', store_name: 's', record_id: 'r', operation: 'update', created_at: 'n' },
    'sent_count',
    0,
  ],
];

describe('schema rules', () => {
  it.each(UNIQUE)(
    '%s refuses a second row with the same unique values',
    async (table, first, second) => {
      await insert(table, first);
      await expect(insert(table, second)).rejects.toThrow(/UNIQUE constraint failed/);
    },
  );

  it.each(BOTH_KEPT)('%s keeps both rows', async (table, first, second) => {
    await insert(table, first);
    await insert(table, second);
    const rows = await db.select(`SELECT id FROM ${table} WHERE id IN (?, ?)`, [
      first.id,
      second.id,
    ]);
    expect(rows).toHaveLength(2);
  });

  it.each(DEFAULTS)(
    '%s fills a missing value with its default',
    async (table, row, column, value) => {
      await insert(table, row);
      const [stored] = await db.select(`SELECT ${column} AS v FROM ${table} WHERE id = ?`, [
        row.id,
      ]);
      expect(stored.v).toBe(value);
    },
  );

  it.each([
    [
      'maintenance_logs',
      { id: 'm1', issue: 'leak' },
      /NOT NULL constraint failed: maintenance_logs.item_type/,
    ],
    ['attendance', { id: 'n1', date: 'd' }, /NOT NULL constraint failed: attendance.student_id/],
    ['payments', { id: 'n2', student_id: 's' }, /NOT NULL constraint failed: payments.amount/],
  ] as [string, Row, RegExp][])(
    '%s refuses a row without a required value',
    async (table, row, error) => {
      await expect(insert(table, row)).rejects.toThrow(error);
    },
  );
});
