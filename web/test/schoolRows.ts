// Rows for read-view tests and benchmarks, written straight into the tables (the views read
// tables; how records become rows is not what these tests are about).

import type { SqlHandle } from '../src/db/connection';

export type Row = Record<string, string | number | null>;

/**
 * Inserts rows in a few statements: each chunk travels as one JSON array. A column named by any
 * row is written for all of them (NULL where a row lacks it), so defaults apply only to columns
 * no row names.
 */
export async function insertRows(
  db: SqlHandle,
  table: string,
  rows: readonly Row[],
): Promise<void> {
  if (rows.length === 0) return;
  const columns = [...new Set(rows.flatMap((r) => Object.keys(r)))];
  const values = columns.map((c) => `json_extract(value, '$."${c}"')`).join(', ');
  const sql = `INSERT INTO ${table} (${columns.join(', ')}) SELECT ${values} FROM json_each(?)`;
  for (let i = 0; i < rows.length; i += 5000) {
    await db.execute(sql, [JSON.stringify(rows.slice(i, i + 5000))]);
  }
}

const DAY = 86_400_000;

/** The calendar day n days before today (UTC), as "YYYY-MM-DD". */
export function daysAgo(n: number, now = Date.now()): string {
  return new Date(now - n * DAY).toISOString().slice(0, 10);
}

/** The server's form of a day: its midnight UTC as an ISO timestamp. */
export function dayStamp(day: string): string {
  return `${day}T00:00:00.000Z`;
}

export interface SchoolSize {
  students: number;
  staff: number;
  sections: number;
  /** School days of attendance per student in the current term. */
  attendanceDays: number;
  subjects: number;
}

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(5, '0')}`;

/**
 * A whole school: one session of three terms (the third current), classes with sections,
 * teachers and non-teaching staff, students with daily attendance and a term of grades, and a
 * few rows of every other family the views read.
 */
export async function seedSchool(db: SqlHandle, size: SchoolSize): Promise<void> {
  const school = 'school1';
  const terms = ['term1', 'term2', 'term3'];
  const starts = [daysAgo(300), daysAgo(200), daysAgo(Math.max(size.attendanceDays * 1.4, 10))];
  await insertRows(db, 'schools', [
    { id: school, name: 'Tarven Hall', email: 'admin@school.test', session_id: 'session1' },
  ]);
  await insertRows(db, 'sessions', [
    {
      id: 'session1',
      school_id: school,
      year: 2026,
      current_term: 2,
      term_ids: JSON.stringify(terms.map((t) => ({ id: t }))),
    },
    { id: 'session0', school_id: school, year: 2025, current_term: 2, term_ids: '[]' },
  ]);
  await insertRows(
    db,
    'terms',
    terms.map((t, i) => ({
      id: t,
      school_id: school,
      session_id: 'session1',
      name: `Term ${i + 1}`,
      start: starts[i],
      end: daysAgo(0),
    })),
  );
  await insertRows(
    db,
    'cass',
    terms.map((t) => ({ id: `cass-${t}`, term_id: t, name: 'Test', percentage: 30 })),
  );
  await insertRows(db, 'risk_weights', [{ id: 'rw', school_id: school }]);

  const teachers = Math.max(1, Math.round(size.staff * 0.8));
  await insertRows(
    db,
    'teachers',
    Array.from({ length: teachers }, (_, i) => ({
      id: id('t', i),
      school_id: school,
      first_name: `Teacher${i}`,
      last_name: 'Staff',
      email: `t${i}@school.test`,
      title: 'Mr',
      sex: 'M',
    })),
  );
  await insertRows(
    db,
    'non_teaching_staff',
    Array.from({ length: size.staff - teachers }, (_, i) => ({
      id: id('n', i),
      school_id: school,
      first_name: `Worker${i}`,
      last_name: 'Staff',
      email: `n${i}@school.test`,
      role: 'Driver',
      role_category: 'Transport',
    })),
  );

  const classes = Math.max(1, Math.ceil(size.sections / 3));
  await insertRows(
    db,
    'classes',
    Array.from({ length: classes }, (_, i) => ({
      id: id('c', i),
      school_id: school,
      name: `Class ${i + 1}`,
      class_num: i + 1,
    })),
  );
  await insertRows(
    db,
    'class_sections',
    Array.from({ length: size.sections }, (_, i) => ({
      id: id('cs', i),
      school_id: school,
      class_id: id('c', i % classes),
      section: String.fromCharCode(65 + Math.floor(i / classes)),
      class_teacher_id: id('t', i % teachers),
    })),
  );
  await insertRows(
    db,
    'subjects',
    Array.from({ length: size.subjects }, (_, i) => ({
      id: id('sub', i),
      school_id: school,
      name: `Subject ${i}`,
    })),
  );
  await insertRows(
    db,
    'subject_assignments',
    Array.from({ length: size.subjects }, (_, i) => ({
      id: id('sa', i),
      school_id: school,
      subject_id: id('sub', i),
      teacher_id: id('t', i % teachers),
      classes: '[1,2]',
    })),
  );
  await insertRows(db, 'exams', [
    { id: 'exam1', school_id: school, session_id: 'session1', term_id: 'term3', name: 'Mid-term' },
    { id: 'exam0', school_id: school, session_id: 'session1', term_id: 'term2', name: 'Final' },
  ]);
  await insertRows(db, 'exam_types', [
    { id: 'paper1', school_id: school, exam_id: 'exam1', type: 'OBJ' },
  ]);
  await insertRows(
    db,
    'questions',
    Array.from({ length: size.subjects }, (_, i) => ({
      id: id('q', i),
      school_id: school,
      exam_id: 'exam1',
      exam_type_id: 'paper1',
      subject_id: id('sub', i),
      teacher_id: id('t', i % teachers),
      sections: '[]',
    })),
  );

  const students = Array.from({ length: size.students }, (_, i) => ({
    id: id('s', i),
    school_id: school,
    class_id: id('cs', i % size.sections),
    student_id: `ST-${i}`,
    first_name: `Student${i}`,
    last_name: 'Pupil',
    awards: '[]',
  }));
  await insertRows(db, 'students', students);

  const statuses = ['PRESENT', 'PRESENT', 'PRESENT', 'PRESENT', 'ABSENT', 'LATE'];
  const attendance: Row[] = [];
  for (const s of students) {
    for (let d = 0; d < size.attendanceDays; d += 1) {
      attendance.push({
        id: `${s.id}-a${d}`,
        school_id: school,
        student_id: s.id,
        class_id: s.class_id,
        term_id: 'term3',
        date: dayStamp(daysAgo(d + 1)),
        status: statuses[(d + s.id.length) % statuses.length],
        late: d % 17 === 0 ? 1 : 0,
      });
    }
  }
  await insertRows(db, 'attendance', attendance);

  const grades: Row[] = [];
  for (const [n, s] of students.entries()) {
    for (let k = 0; k < size.subjects; k += 1) {
      for (const term of ['term2', 'term3']) {
        grades.push({
          id: `${s.id}-g${k}-${term}`,
          school_id: school,
          student_id: s.id,
          subject_id: id('sub', k),
          term_id: term,
          question_id: term === 'term3' ? id('q', k) : null,
          type: 'EXAM',
          percentage: 40 + ((n * 7 + k * 13 + term.length) % 55),
        });
      }
    }
  }
  await insertRows(db, 'grade_records', grades);
  await insertRows(
    db,
    'disciplinary_records',
    students
      .filter((_, i) => i % 9 === 0)
      .map((s, i) => ({
        id: `d-${s.id}`,
        school_id: school,
        student_id: s.id,
        term_id: 'term3',
        type: 'CONDUCT',
        title: 'Late to class',
        date: daysAgo(i % 120),
      })),
  );
  await insertRows(
    db,
    'student_engagement',
    students
      .filter((_, i) => i % 4 === 0)
      .map((s, i) => ({ id: s.id, school_id: school, last_active_day: daysAgo(i % 20) })),
  );

  await insertRows(
    db,
    'staff_attendance',
    Array.from({ length: teachers * 5 }, (_, i) => ({
      id: id('sat', i),
      school_id: school,
      staff_id: id('t', i % teachers),
      staff_type: 'Teacher',
      date: dayStamp(daysAgo(Math.floor(i / teachers))),
      status: 'PRESENT',
    })),
  );
  await insertRows(db, 'events', [
    {
      id: 'ev1',
      school_id: school,
      title: 'Sports day',
      description: 'd',
      type: 'EVENT',
      category: 'SPORTS',
      start_date: daysAgo(-5),
      facility_id: 'f1',
      ref: JSON.stringify({ id: 'session1', model: 'Session' }),
    },
    {
      id: 'ev2',
      school_id: school,
      title: 'Exam week',
      description: 'd',
      type: 'EXAM',
      category: 'ACADEMIC',
      start_date: daysAgo(-9),
      ref: JSON.stringify({ id: 'exam1', model: 'Exam' }),
    },
  ]);
  await insertRows(db, 'assignments', [
    {
      id: 'as1',
      school_id: school,
      class_id: id('cs', 0),
      subject_id: id('sub', 0),
      teacher_id: id('t', 0),
      term_id: 'term3',
      title: 'Essay',
    },
  ]);
  await insertRows(db, 'teaching_aids', [
    {
      id: 'aid1',
      school_id: school,
      teacher_id: id('t', 0),
      subject_id: id('sub', 0),
      title: 'Chart',
      url: 'https://example.test/chart',
    },
  ]);
  await insertRows(
    db,
    'invoices',
    students.slice(0, 20).map((s) => ({
      id: `inv-${s.id}`,
      school_id: school,
      student_id: s.id,
      term_id: 'term3',
      total_amount: 1000,
      due_date: daysAgo(-30),
    })),
  );
  await insertRows(
    db,
    'payments',
    students.slice(0, 20).map((s, i) => ({
      id: `pay-${s.id}`,
      school_id: school,
      student_id: s.id,
      invoice_id: `inv-${s.id}`,
      amount: 100 * i,
      receipt_number: `R-${i}`,
      recorded_by: JSON.stringify({ id: school, model: 'School' }),
    })),
  );
  await insertRows(db, 'expenses', [
    {
      id: 'x1',
      school_id: school,
      amount: 50,
      recorded_by: JSON.stringify({ id: id('t', 0), model: 'Teacher' }),
    },
  ]);
  await insertRows(db, 'scholarships', [
    {
      id: 'sch1',
      school_id: school,
      student_id: id('s', 0),
      name: 'Merit',
      amount: 500,
      awarded_by: JSON.stringify({ id: id('n', 0), model: 'Staff' }),
    },
  ]);
  await insertRows(db, 'awards', [
    { id: 'aw1', school_id: school, title: 'Star', description: 'd', category: 'ACADEMIC' },
  ]);
  await insertRows(db, 'award_assignments', [
    {
      id: 'aa1',
      school_id: school,
      award_id: 'aw1',
      term_id: 'term3',
      awardee: JSON.stringify({ id: id('s', 1), model: 'Student' }),
    },
  ]);
  await insertRows(db, 'clubs', [
    {
      id: 'club1',
      school_id: school,
      name: 'Chess',
      patron_id: id('t', 0),
      leader_id: id('s', 2),
      member_ids: JSON.stringify([id('s', 2)]),
      membership: JSON.stringify([{ status: 'ACTIVE' }]),
    },
  ]);
  await insertRows(db, 'vote_sessions', [
    { id: 'vote1', school_id: school, term_id: 'term3', decided_by: 'VOTE', initiated_by: 'ADMIN' },
  ]);
  await insertRows(db, 'facilities', [{ id: 'f1', school_id: school, name: 'Main hall' }]);
  await insertRows(db, 'maintenance_logs', [
    {
      id: 'ml1',
      school_id: school,
      item_type: 'Facility',
      item_type_ref: 'Facility',
      item_id: 'f1',
      issue: 'Leak',
    },
  ]);
  await insertRows(db, 'equipment', [
    { id: 'eq1', school_id: school, name: 'Microscope', is_grouped: 1, quantity: 2 },
  ]);
  await insertRows(db, 'equipment_units', [
    { id: 'eu1', school_id: school, parent_id: 'eq1', label: 'M-1' },
  ]);
  await insertRows(db, 'equipment_assignments', [
    {
      id: 'ea1',
      school_id: school,
      equipment_id: 'eq1',
      assigned_to_model: 'Teacher',
      assigned_to: JSON.stringify({ id: id('t', 0), model: 'Teacher' }),
      quantity: 1,
    },
  ]);
  await insertRows(db, 'library_books', [
    { id: 'book1', school_id: school, title: 'Things Fall Apart', total_copies: 2 },
  ]);
  await insertRows(db, 'book_loans', [
    {
      id: 'loan1',
      school_id: school,
      book_id: 'book1',
      borrower: JSON.stringify({ id: id('s', 3), model: 'STUDENT' }),
      date_borrowed: daysAgo(20),
      due_date: daysAgo(6),
    },
  ]);
  await insertRows(db, 'wards', [
    { id: 'ward1', school_id: school, name: 'North', warden_id: id('n', 0) },
  ]);
  await insertRows(db, 'rooms', [
    { id: 'room1', school_id: school, ward_id: 'ward1', room_number: '1' },
  ]);
  await insertRows(db, 'room_allocations', [
    {
      id: 'ra1',
      school_id: school,
      room_id: 'room1',
      ward_id: 'ward1',
      student_id: id('s', 4),
      date_allocated: daysAgo(30),
    },
  ]);
  await insertRows(db, 'duty_rosters', [
    { id: 'duty1', school_id: school, ward_id: 'ward1', staff_id: id('t', 0), date: daysAgo(0) },
  ]);
  await insertRows(db, 'activity_schedules', [
    {
      id: 'act1',
      school_id: school,
      ward_id: 'ward1',
      title: 'Prep',
      date: daysAgo(0),
      conducted_by_id: id('n', 0),
    },
  ]);
  await insertRows(db, 'transportation', [
    {
      id: 'bus1',
      school_id: school,
      registration_number: 'GR-1',
      seating_capacity: 30,
      driver_id: id('t', 0),
    },
  ]);
  await insertRows(db, 'vehicle_assignments', [
    {
      id: 'va1',
      school_id: school,
      vehicle_id: 'bus1',
      staff_id: id('n', 0),
      start_date: daysAgo(40),
    },
  ]);
  await insertRows(db, 'vehicle_movements', [
    {
      id: 'vm1',
      school_id: school,
      vehicle_id: 'bus1',
      event: 'DEPART',
      timestamp_val: dayStamp(daysAgo(1)),
      location: JSON.stringify({ latitude: 5.6, longitude: -0.2 }),
    },
  ]);
  await insertRows(db, 'trip_sessions', [
    {
      id: 'trip1',
      school_id: school,
      vehicle_id: 'bus1',
      driver_id: id('n', 0),
      start_time: dayStamp(daysAgo(1)),
      start_odometer: 100,
      end_odometer: 140,
      status: 'COMPLETED',
    },
  ]);
  await insertRows(
    db,
    'terminal_reports',
    students.slice(0, 5).map((s) => ({
      id: `tr-${s.id}`,
      school_id: school,
      student_id: s.id,
      class_id: s.class_id,
      term_id: 'term3',
      session_id: 'session1',
    })),
  );
  await insertRows(
    db,
    'mid_term_reports',
    students.slice(0, 5).map((s) => ({
      id: `mt-${s.id}`,
      school_id: school,
      student_id: s.id,
      class_id: s.class_id,
      term_id: 'term3',
    })),
  );
  await insertRows(
    db,
    'weekly_reports',
    students.slice(0, 5).map((s) => ({
      id: `wr-${s.id}`,
      school_id: school,
      student_id: s.id,
      term_id: 'term3',
      week_start: daysAgo(7),
      week_end: daysAgo(3),
      reviewed_by: JSON.stringify({ id: school, model: 'School' }),
    })),
  );
  await insertRows(
    db,
    'student_exam_sessions',
    students.slice(0, 5).map((s) => ({
      id: `ses-${s.id}`,
      school_id: school,
      student_id: s.id,
      exam_id: 'exam1',
      exam_type_id: 'paper1',
    })),
  );
  await insertRows(db, 'timetable_constraints', [
    {
      id: 'tc1',
      school_id: school,
      category: 'JUNIOR',
      constraints: JSON.stringify([
        { day: 'MON', periods: [{}, {}] },
        { day: 'TUE', periods: [{}] },
      ]),
    },
  ]);
  await insertRows(db, 'timetables', [
    {
      id: 'tt1',
      school_id: school,
      class_id: id('c', 0),
      session_id: 'session1',
      constraint_id: 'tc1',
    },
  ]);
  await insertRows(db, 'teacher_availability', [{ id: 'av1', teacher_id: id('t', 0) }]);
  await insertRows(db, 'class_attendance', [
    { id: 'ca1', school_id: school, class_id: id('cs', 0), date: daysAgo(1) },
  ]);
}
