import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { VIEW_DEFINITIONS } from './schema/views';
import { TABLE_JSON_COLUMNS } from './stores';
import { jsonColumnsOfViewSql, viewJsonColumns } from './viewJsonColumns';

// A view that shows a table's row whole copies every JSON column of that table.
const copied = (table: string) => TABLE_JSON_COLUMNS[table];

// The JSON columns the readers of these views rely on; the derivation must find every one.
const EXPECTED: Readonly<Record<string, readonly string[]>> = {
  staff: [
    'address',
    'emergency_contact',
    'bank_details',
    'valid_id',
    'certifications',
    'assigned_duties',
    'permissions',
    'push_subscriptions',
  ],
  assignments_with_details: [...copied('assignments'), 'subject', 'teacher', 'class', 'term'],
  weekly_reports_with_details: [...copied('weekly_reports'), 'student', 'teacher', 'term'],
  mid_term_reports_with_details: [...copied('mid_term_reports'), 'student', 'teacher', 'term'],
  terminal_reports_with_details: [
    ...copied('terminal_reports'),
    'student',
    'class_teacher',
    'session',
    'term',
    'class',
  ],
  exams_with_event: ['event', 'settings'],
  award_assignments_with_details: ['awardee', 'award', 'session', 'term'],
  vote_sessions_with_details: [...copied('vote_sessions'), 'session', 'term'],
  disciplinary_records_with_details: ['student', 'term', 'reported_by'],
  scholarships_with_details: ['student', 'awarded_by_resolved'],
  book_loans_with_details: ['book', 'borrower', 'issued_by'],
  wards_with_details: ['assistant_warden_ids', 'warden'],
  rooms_with_details: ['ward', 'occupants', 'images'],
  room_allocations_with_details: ['room', 'ward', 'student'],
  duty_rosters_with_details: ['ward', 'staff'],
  activity_schedules_with_details: ['ward', 'conducted_by'],
  transportation_with_details: [
    'active_driver',
    'active_assignments',
    'last_known_location',
    'current_trip',
  ],
  trip_sessions_with_details: ['vehicle', 'driver'],
  vehicle_assignments_with_details: ['vehicle', 'staff'],
  student_grade_trends: ['grade_trends', 'subject_grade_trends', 'recent_grades'],
};

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

describe('JSON columns of the read views', () => {
  it('reads them from each view SQL, covering the copied JSON columns listed for views', () => {
    for (const [view, cols] of Object.entries(EXPECTED)) {
      expect([...viewJsonColumns(view)], view).toEqual(expect.arrayContaining([...cols]));
    }
    expect(
      jsonColumnsOfViewSql(
        "SELECT s.id, s.first_name, s.guardians AS g, json_object('id', c.id) AS class, b.notes FROM students s JOIN classes c ON c.id = s.class_id LEFT JOIN book_loans b ON b.id = s.id",
      ),
    ).toEqual(new Set(['g', 'class']));
  });

  it('names only columns the views really have', async () => {
    t = await openTestDb();
    for (const view of Object.keys(VIEW_DEFINITIONS)) {
      const info = await t.sql(`PRAGMA table_info(${view})`);
      const names = new Set(info.map((c) => c.name));
      for (const col of viewJsonColumns(view)) expect(names.has(col), `${view}.${col}`).toBe(true);
    }
  });

  it('parses built and copied JSON in a view and leaves look-alike text alone', async () => {
    t = await openTestDb();
    await t.db.put('classes', { id: 'c1', name: 'JSS 1' }, { queue: false });
    await t.db.put('class_sections', { id: 'cs1', classId: 'c1', section: 'A' }, { queue: false });
    await t.db.put(
      'students',
      {
        id: 's1',
        studentId: 'X',
        firstName: '[1]',
        lastName: 'true',
        classId: 'cs1',
        subjects: ['m'],
      },
      { queue: false },
    );
    const [row] = (await t.db.getPage('students_with_class')).items;
    expect(row).toMatchObject({
      firstName: '[1]',
      lastName: 'true',
      subjectIds: ['m'],
      class: { id: 'cs1', section: 'A', class: { id: 'c1', name: 'JSS 1' } },
    });
  });
});
