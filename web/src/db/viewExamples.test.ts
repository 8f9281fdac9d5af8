import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';
import { daysAgo, dayStamp, insertRows, type Row } from '../../test/schoolRows';
import type { SqlHandle } from './connection';

let t: TestDb;
let db: SqlHandle;
let n = 0;
beforeAll(async () => {
  t = await startTestDb();
});
beforeEach(async () => {
  n += 1;
  db = await t.db.init({ dbName: `examples${n}` });
});
afterAll(() => t.stop());

const one = async (sql: string, values: (string | number)[] = []) =>
  (await db.select(sql, values))[0];
const json = (value: unknown) => JSON.parse(String(value));

describe('money views', () => {
  it('compute what an invoice owes and its state', async () => {
    await insertRows(db, 'invoices', [
      { id: 'future', student_id: 's', total_amount: 10000, due_date: dayStamp(daysAgo(-30)) },
      { id: 'past', student_id: 's', total_amount: 10000, due_date: dayStamp(daysAgo(3)) },
      { id: 'unpaid', student_id: 's', total_amount: 500 },
      { id: 'gone', student_id: 's', total_amount: 1, _deleted: 1 },
    ]);
    const pay = (id: string, invoice: string, amount: number, status: string, extra: Row = {}) => ({
      id,
      student_id: 's',
      invoice_id: invoice,
      amount,
      status,
      ...extra,
    });
    await insertRows(db, 'payments', [
      pay('p1', 'future', 4000, 'SUCCESSFUL'),
      pay('p2', 'future', 6000, 'FAILED'),
      pay('p3', 'past', 4000, 'SUCCESSFUL'),
      pay('p4', 'past', 6000, 'FAILED'),
      pay('p5', 'past', 6000, 'SUCCESSFUL', { _deleted: 1 }),
    ]);
    const state = async () =>
      db.select('SELECT id, amount_paid, balance, status FROM invoices_with_details ORDER BY id');
    expect(await state()).toEqual([
      { id: 'future', amount_paid: 4000, balance: 6000, status: 'PARTIALLY_PAID' },
      { id: 'past', amount_paid: 4000, balance: 6000, status: 'OVERDUE' },
      { id: 'unpaid', amount_paid: 0, balance: 500, status: 'UNPAID' },
    ]);
    await insertRows(db, 'payments', [pay('p6', 'past', 6000, 'SUCCESSFUL')]);
    expect((await state())[1]).toEqual({
      id: 'past',
      amount_paid: 10000,
      balance: 0,
      status: 'PAID',
    });
  });

  it('resolve who recorded a payment, and total what a student paid', async () => {
    await insertRows(db, 'schools', [{ id: 'sc', name: 'Tarven Hall', email: 'a@x' }]);
    await insertRows(db, 'students', [
      { id: 's', student_id: 'ST-1', first_name: 'Ama', last_name: 'Owusu' },
      { id: 'none', student_id: 'ST-2', first_name: 'Yaw', last_name: 'Boat' },
    ]);
    await insertRows(db, 'payments', [
      {
        id: 'a',
        student_id: 's',
        amount: 10,
        status: 'SUCCESSFUL',
        recorded_by: '{"id":"sc","model":"School"}',
        reversed_at: 'r',
      },
      {
        id: 'b',
        student_id: 's',
        amount: 5,
        status: 'FAILED',
        recorded_by: '{"id":"x","model":"Parent"}',
      },
    ]);
    const rows = await db.select(
      'SELECT id, recorded_by_resolved, reversed_at FROM payments_with_details ORDER BY id',
    );
    expect(json(rows[0].recorded_by_resolved)).toEqual({
      id: 'sc',
      name: 'Tarven Hall',
      model: 'School',
    });
    expect(rows[0].reversed_at).toBe('r');
    expect(rows[1].recorded_by_resolved).toBe('{"id":"x","model":"Parent"}');
    expect(
      await db.select(
        'SELECT student_id, total_payments, total_paid FROM student_payments ORDER BY student_id',
      ),
    ).toEqual([
      { student_id: 'none', total_payments: 0, total_paid: null },
      { student_id: 's', total_payments: 2, total_paid: 10 },
    ]);
  });

  it('read scholarships with the staff member who awarded them', async () => {
    await insertRows(db, 'non_teaching_staff', [
      {
        id: 'n',
        first_name: 'Kojo',
        last_name: 'Bursar',
        email: 'k@x',
        role: 'Bursar',
        role_category: 'Finance',
      },
    ]);
    await insertRows(db, 'scholarships', [
      {
        id: 'sc1',
        student_id: 's',
        name: 'Merit',
        amount: 5,
        awarded_by: '{"id":"n","model":"Staff"}',
      },
    ]);
    const row = await one(
      'SELECT awarded_by_resolved, type, status FROM scholarships_with_details',
    );
    expect(json(row.awarded_by_resolved)).toEqual({
      id: 'n',
      firstName: 'Kojo',
      lastName: 'Bursar',
      model: 'Staff',
    });
    expect([row.type, row.status]).toEqual(['FULL', 'ACTIVE']);
  });
});

describe('student risk', () => {
  const W = { id: 'rw', school_id: 'sc' };

  async function school(session: Row = {}) {
    await insertRows(db, 'schools', [{ id: 'sc', email: 'a@x', session_id: 'se2' }]);
    await insertRows(db, 'sessions', [
      { id: 'se1', school_id: 'sc', year: 2025, term_ids: '[{"id":"old"}]' },
      {
        id: 'se2',
        school_id: 'sc',
        year: 2026,
        current_term: 1,
        term_ids: '[{"id":"t1"},"t2"]',
        ...session,
      },
    ]);
    await insertRows(db, 'terms', [
      { id: 'old', session_id: 'se1', name: 'Old', start: '2025-09-01' },
      { id: 't1', session_id: 'se2', name: 'First', start: '2026-01-10' },
      { id: 't2', session_id: 'se2', name: 'Second', start: '2026-05-01' },
    ]);
    await insertRows(db, 'classes', [{ id: 'c', name: 'JSS 2' }]);
    await insertRows(db, 'class_sections', [{ id: 'cs', class_id: 'c', section: 'A' }]);
  }

  async function student(
    sid: string,
    marks: [string, number][],
    grades: [string, number][],
    incidents: number[],
  ) {
    await insertRows(db, 'students', [
      {
        id: sid,
        school_id: 'sc',
        class_id: 'cs',
        student_id: `X-${sid}`,
        first_name: 'Ama',
        last_name: sid,
      },
    ]);
    await insertRows(
      db,
      'attendance',
      marks.map(([status, late], i) => ({
        id: `${sid}-a${i}`,
        student_id: sid,
        school_id: 'sc',
        term_id: 't2',
        date: dayStamp(daysAgo(i + 1)),
        status,
        late,
      })),
    );
    await insertRows(
      db,
      'grade_records',
      grades.map(([term, percentage], i) => ({
        id: `${sid}-g${i}`,
        student_id: sid,
        term_id: term,
        percentage,
      })),
    );
    await insertRows(
      db,
      'disciplinary_records',
      incidents.map((ago, i) => ({
        id: `${sid}-d${i}`,
        student_id: sid,
        type: 'CONDUCT',
        title: 't',
        date: daysAgo(ago),
      })),
    );
  }

  const WORKED: [string, number][] = [
    ...Array.from({ length: 7 }, (): [string, number] => ['PRESENT', 0]),
    ['PRESENT', 1],
    ['ABSENT', 0],
    ['ABSENT', 0],
  ];

  it('follows the worked example: 8 + 6 + 15 = 29 LOW, one more incident 34 MEDIUM', async () => {
    await school();
    await insertRows(db, 'risk_weights', [W]);
    // An entrance examination result never changes the averages.
    await insertRows(db, 'exams', [
      { id: 'ent', session_id: 'se2', term_id: 't2', name: 'Entrance', exam_category: 'ENTRANCE' },
    ]);
    await insertRows(db, 'questions', [{ id: 'qe', exam_id: 'ent' }]);
    await student(
      's',
      WORKED,
      [
        ['t2', 50],
        ['t2', 60],
        ['t1', 70],
      ],
      [0, 10, 89, 91],
    );
    await insertRows(db, 'grade_records', [
      { id: 'entrance', student_id: 's', term_id: 't2', question_id: 'qe', percentage: 0 },
    ]);

    expect(await one('SELECT * FROM student_academic_stats')).toMatchObject({
      id: 's',
      current_term_id: 't2',
      average_percentage: 55,
      attendance_present: 7,
      attendance_absent: 2,
      attendance_late: 1,
      attendance_percentage: 80,
      attendance_rate: 80,
      average_percentage_difference: -15,
    });
    expect(await one('SELECT * FROM student_risk_summary')).toEqual({
      student_id: 's',
      school_id: 'sc',
      class_id: 'cs',
      student_external_id: 'X-s',
      first_name: 'Ama',
      last_name: 's',
      class_name: 'JSS 2',
      attendance_risk: 8,
      grade_risk: 6,
      disciplinary_risk: 15,
      engagement_risk: 0,
      total_risk_score: 29,
      risk_band: 'LOW',
    });
    await insertRows(db, 'disciplinary_records', [
      { id: 'more', student_id: 's', type: 'C', title: 't', date: daysAgo(5) },
    ]);
    expect(
      await one('SELECT disciplinary_risk, total_risk_score, risk_band FROM student_risk_summary'),
    ).toEqual({
      disciplinary_risk: 20,
      total_risk_score: 34,
      risk_band: 'MEDIUM',
    });
  });

  it.each([
    ['exactly 60 is HIGH', Array(10).fill(['ABSENT', 0]), [], [1, 2, 3, 4], 60, 'HIGH'],
    [
      'exactly 30 is MEDIUM',
      [...Array(5).fill(['ABSENT', 0]), ...Array(5).fill(['PRESENT', 0])],
      [],
      [1, 2],
      30,
      'MEDIUM',
    ],
    ['no attendance is no attendance risk', [], [], [], 0, 'LOW'],
    [
      'a drop of 160 is capped at the grade weight',
      [],
      [
        ['t2', 40],
        ['t1', 200],
      ],
      [],
      40,
      'MEDIUM',
    ],
    [
      'rising averages are no risk',
      [],
      [
        ['t2', 90],
        ['t1', 40],
      ],
      [],
      0,
      'LOW',
    ],
  ] as [string, [string, number][], [string, number][], number[], number, string][])(
    '%s',
    async (_name, marks, grades, incidents, total, band) => {
      await school();
      await insertRows(db, 'risk_weights', [W]);
      await student('s', marks, grades, incidents);
      expect(await one('SELECT total_risk_score, risk_band FROM student_risk_summary')).toEqual({
        total_risk_score: total,
        risk_band: band,
      });
    },
  );

  it('weighs engagement by days since the student was last active', async () => {
    await school();
    await insertRows(db, 'risk_weights', [{ ...W, engagement_weight: 10 }]);
    for (const sid of ['week', 'never', 'none']) await student(sid, [], [], []);
    await insertRows(db, 'student_engagement', [
      { id: 'week', last_active_day: daysAgo(7) },
      { id: 'never', last_active_day: null },
    ]);
    expect(
      await db.select(
        'SELECT student_id, engagement_risk FROM student_risk_scores ORDER BY student_id',
      ),
    ).toEqual([
      { student_id: 'never', engagement_risk: 10 },
      { student_id: 'none', engagement_risk: 0 },
      { student_id: 'week', engagement_risk: 5 },
    ]);
  });

  it('has no rows for a school without weights, and no current term past the end of the list', async () => {
    await school({ current_term: 5 });
    await student('s', WORKED, [['t2', 50]], []);
    expect(await db.select('SELECT * FROM student_risk_scores')).toEqual([]);
    expect(
      await one(
        'SELECT current_term_id, average_percentage, attendance_present, attendance_percentage FROM student_academic_stats',
      ),
    ).toEqual({
      current_term_id: null,
      average_percentage: null,
      attendance_present: 0,
      attendance_percentage: 0,
    });
  });

  it('counts each student’s own current-term marks, leaving out other terms and deleted marks', async () => {
    await school();
    await student('a', WORKED, [['t2', 80]], []);
    await student('b', [['LATE', 0]], [], []);
    await student('c', [], [], []);
    await insertRows(db, 'attendance', [
      { id: 'a-old', student_id: 'a', term_id: 't1', date: '2026-02-02', status: 'ABSENT' },
      { id: 'b-gone', student_id: 'b', term_id: 't2', date: '2026-05-05', status: 'ABSENT' },
    ]);
    await db.execute(`UPDATE attendance SET _deleted = 1 WHERE id = 'b-gone'`);
    expect(
      await db.select(
        `SELECT id, attendance_present, attendance_absent, attendance_late, attendance_percentage,
           average_percentage FROM student_academic_stats ORDER BY id`,
      ),
    ).toEqual([
      {
        id: 'a',
        attendance_present: 7,
        attendance_absent: 2,
        attendance_late: 1,
        attendance_percentage: 80,
        average_percentage: 80,
      },
      {
        id: 'b',
        attendance_present: 0,
        attendance_absent: 0,
        attendance_late: 1,
        attendance_percentage: 100,
        average_percentage: null,
      },
      {
        id: 'c',
        attendance_present: 0,
        attendance_absent: 0,
        attendance_late: 0,
        attendance_percentage: 0,
        average_percentage: null,
      },
    ]);
    // Read for every student at once, the marks come from the index alone and no copy of the
    // students is kept aside: either slows the read faster than the school grows.
    const plan = (
      await db.select<{ detail: string }>('EXPLAIN QUERY PLAN SELECT * FROM student_academic_stats')
    ).map((r) => r.detail);
    expect(plan.filter((d) => /^SEARCH a /.test(d))).toEqual([
      expect.stringContaining(
        'USING COVERING INDEX idx_att_student_term_marks (student_id=? AND term_id=?)',
      ),
    ]);
    expect(plan.filter((d) => d.startsWith('MATERIALIZE'))).toEqual(['MATERIALIZE school_terms']);
  });

  it('gives grade trends per term of the session and the recent grades of the current term', async () => {
    await school();
    await insertRows(db, 'subjects', [{ id: 'm', name: 'Maths' }]);
    await insertRows(db, 'exams', [
      { id: 'e', session_id: 'se2', term_id: 't2', name: 'Mid-term' },
    ]);
    await insertRows(db, 'questions', [{ id: 'q', exam_id: 'e' }]);
    await student('s', [], [], []);
    await insertRows(db, 'grade_records', [
      {
        id: 'g1',
        student_id: 's',
        subject_id: 'm',
        term_id: 't1',
        percentage: 60,
        updated_at: '1',
      },
      {
        id: 'g2',
        student_id: 's',
        subject_id: 'm',
        term_id: 't2',
        percentage: 80,
        question_id: 'q',
        updated_at: '3',
      },
      { id: 'g3', student_id: 's', term_id: 't2', percentage: 70, updated_at: '2' },
    ]);
    const row = await one('SELECT * FROM student_grade_trends');
    expect(json(row.grade_trends)).toEqual([
      { termIndex: 0, average: 60 },
      { termIndex: 1, average: 75 },
    ]);
    expect(json(row.subject_grade_trends)).toEqual([
      {
        subject: { id: 'm', name: 'Maths' },
        trends: [
          { termIndex: 0, average: 60 },
          { termIndex: 1, average: 80 },
        ],
      },
    ]);
    expect(json(row.recent_grades)).toEqual([
      { subject: 'Maths', percentage: 80, name: 'Mid-term' },
      { subject: 'Unknown Subject', percentage: 70, name: 'Unknown Exam' },
    ]);
  });
});

describe('calendar and people views', () => {
  it('order a session’s terms as the session lists them, unlisted last, deleted left out', async () => {
    await insertRows(db, 'sessions', [
      { id: 'se', year: 2026, term_ids: '["tB",{"id":"tA"}]' },
      { id: 'bad', year: 2027, term_ids: 'not json' },
    ]);
    await insertRows(db, 'terms', [
      { id: 'tA', session_id: 'se', name: 'A', start: '2026-01-01' },
      { id: 'tB', session_id: 'se', name: 'B', start: '2026-05-01' },
      { id: 'tC', session_id: 'se', name: 'C', start: '2025-01-01' },
      { id: 'tD', session_id: 'se', name: 'D', start: '2025-01-01', _deleted: 1 },
      { id: 'x2', session_id: 'bad', name: 'Z', start: '2027-05-01' },
      { id: 'x1', session_id: 'bad', name: 'Y', start: '2027-01-01' },
    ]);
    await insertRows(db, 'cass', [
      { id: 'k', term_id: 'tA', name: 'Test', percentage: 20, due_date: 'd' },
    ]);
    const rows = await db.select(
      'SELECT id, terms, total_terms FROM sessions_with_terms_and_cass ORDER BY id',
    );
    expect(json(rows[0].terms).map((t: { id: string }) => t.id)).toEqual(['x1', 'x2']);
    const terms = json(rows[1].terms);
    expect(terms.map((t: { id: string }) => t.id)).toEqual(['tB', 'tA', 'tC']);
    expect(terms[1].cass).toEqual([{ id: 'k', name: 'Test', percentage: 20, dueDate: 'd' }]);
    expect(rows[1].total_terms).toBe(3);
  });

  it('list staff of both kinds, and the 30 latest attendance days of a teacher', async () => {
    await insertRows(db, 'teachers', [
      { id: 'same', first_name: 'T', last_name: 'One', email: 't@x' },
    ]);
    await insertRows(db, 'non_teaching_staff', [
      {
        id: 'same',
        first_name: 'N',
        last_name: 'Two',
        email: 'n@x',
        role: 'r',
        role_category: 'c',
      },
    ]);
    expect(await db.select('SELECT id, staff_type FROM staff ORDER BY staff_type DESC')).toEqual([
      { id: 'same', staff_type: 'Teacher' },
      { id: 'same', staff_type: 'NonTeachingStaff' },
    ]);
    await insertRows(
      db,
      'staff_attendance',
      Array.from({ length: 45 }, (_, i) => ({
        id: `a${i}`,
        staff_id: 'same',
        date: dayStamp(daysAgo(i)),
        status: 'PRESENT',
      })),
    );
    const recent = json(
      (await one('SELECT recent_attendance FROM teacher_full_profile')).recent_attendance,
    );
    expect(recent).toHaveLength(30);
    expect(recent[0].date).toBe(dayStamp(daysAgo(0)));
    expect(recent[29].date).toBe(dayStamp(daysAgo(29)));
  });

  it('find the person of a staff attendance row written without a staff type', async () => {
    await insertRows(db, 'non_teaching_staff', [
      {
        id: 'n',
        first_name: 'Efua',
        last_name: 'Gate',
        email: 'e@x',
        role: 'r',
        role_category: 'c',
      },
    ]);
    await insertRows(db, 'staff_attendance', [
      { id: 'a', staff_id: 'n', date: 'd', status: 'PRESENT' },
    ]);
    const row = await one('SELECT staff FROM staff_attendance_with_details');
    expect(json(row.staff)).toMatchObject({
      id: 'n',
      firstName: 'Efua',
      staffType: 'NonTeachingStaff',
    });
  });

  it('give display names to class teachers and subject teachers, and a class to attendance', async () => {
    await insertRows(db, 'teachers', [
      { id: 't', first_name: 'Kofi', last_name: 'Mensah', email: 'k@x', title: 'Dr', sex: 'M' },
    ]);
    await insertRows(db, 'classes', [{ id: 'c', name: 'JSS 1', class_num: 1, status: 'RETIRED' }]);
    await insertRows(db, 'class_sections', [
      { id: 'cs', class_id: 'c', section: 'A', class_teacher_id: 't', student_ids: '["a","b"]' },
    ]);
    await insertRows(db, 'subjects', [{ id: 'm', name: 'Maths' }]);
    await insertRows(db, 'subject_assignments', [
      { id: 'sa', subject_id: 'm', teacher_id: 't', classes: '[1]' },
    ]);
    await insertRows(db, 'students', [
      { id: 's', student_id: 'X', first_name: 'Ama', last_name: 'O', class_id: 'cs' },
      { id: 'lost', student_id: 'Y', first_name: 'Yaw', last_name: 'O', class_id: 'missing' },
    ]);
    await insertRows(db, 'attendance', [
      { id: 'a', student_id: 's', class_id: 'cs', date: dayStamp(daysAgo(1)), status: 'PRESENT' },
    ]);

    const section = await one(
      'SELECT class_teacher, class_status, class, student_count FROM class_sections_with_details',
    );
    expect(json(section.class_teacher)).toEqual({
      id: 't',
      title: 'Dr',
      firstName: 'Kofi',
      lastName: 'Mensah',
      sex: 'M',
      email: 'k@x',
    });
    expect(section.class_status).toBe('RETIRED');
    expect(json(section.class)).toEqual({ id: 'c', name: 'JSS 1', classNum: 1, status: 'RETIRED' });
    expect(section.student_count).toBe(2);
    const subject = json(
      (await one('SELECT assignments FROM subjects_with_assignments')).assignments,
    );
    expect(subject[0].teacher).toEqual({
      id: 't',
      title: 'Dr',
      firstName: 'Kofi',
      lastName: 'Mensah',
      sex: 'M',
    });
    expect(json((await one('SELECT class FROM attendance_with_details')).class)).toEqual({
      id: 'c',
      name: 'JSS 1',
    });
    const students = await db.select('SELECT id, class FROM students_with_class ORDER BY id');
    expect(students[0].class).toBeNull();
    expect(json(students[1].class).classTeacher).toEqual({
      id: 't',
      firstName: 'Kofi',
      lastName: 'Mensah',
    });
  });

  it('count awards of plain rows and leave it unknown where the list is sealed in an envelope', async () => {
    await insertRows(db, 'students', [
      { id: 'plain', student_id: 'A', first_name: 'A', last_name: 'A', awards: '[1,2]' },
      {
        id: 'sealed',
        student_id: 'B',
        first_name: 'B',
        last_name: 'B',
        enc_payload: 'e',
        dek_iv: 'i',
        dek_cipher: 'c',
      },
      { id: 'nothing', student_id: 'C', first_name: 'C', last_name: 'C' },
    ]);
    expect(await db.select('SELECT id, no_of_awards FROM students_with_class ORDER BY id')).toEqual(
      [
        { id: 'nothing', no_of_awards: 0 },
        { id: 'plain', no_of_awards: 2 },
        { id: 'sealed', no_of_awards: null },
      ],
    );
  });
});

describe('teaching and assessment views', () => {
  it('carry subject and term of live assignments only', async () => {
    await insertRows(db, 'assignments', [
      { id: 'live', title: 't', subject_id: 'm', term_id: 'tt' },
      { id: 'deleted', title: 't', _deleted: 1 },
    ]);
    expect(await db.select('SELECT id, subject_id, term_id FROM assignments_with_details')).toEqual(
      [{ id: 'live', subject_id: 'm', term_id: 'tt' }],
    );
    expect(await db.select('SELECT id FROM assignments ORDER BY id')).toHaveLength(2);
  });

  it('count each paper of an exam once, however many events refer to it', async () => {
    await insertRows(db, 'exams', [{ id: 'e', session_id: 's', term_id: 't', name: 'Mid' }]);
    await insertRows(db, 'exam_types', [
      { id: 'p1', exam_id: 'e', type: 'OBJ' },
      { id: 'p2', exam_id: 'e', type: 'THEORY' },
    ]);
    await insertRows(
      db,
      'events',
      ['v1', 'v2'].map((id) => ({
        id,
        title: 't',
        description: 'd',
        type: 'EXAM',
        category: 'c',
        start_date: '2026-01-01',
        ref: '{"id":"e","model":"Exam"}',
      })),
    );
    expect(await db.select('SELECT id, total_types FROM exams_with_event')).toEqual([
      { id: 'e', total_types: 2 },
    ]);
  });

  it('leave deleted grade records and question sets out of their details', async () => {
    await insertRows(db, 'grade_records', [
      { id: 'g', percentage: 1 },
      { id: 'gx', percentage: 2, _deleted: 1 },
    ]);
    await insertRows(db, 'questions', [{ id: 'q' }, { id: 'qx', _deleted: 1 }]);
    expect(await db.select('SELECT id FROM grade_records_with_details')).toEqual([{ id: 'g' }]);
    expect(await db.select('SELECT id FROM questions_with_details')).toEqual([{ id: 'q' }]);
  });
});

describe('facility views', () => {
  it('never show negative free copies, and read a late loan as overdue', async () => {
    await insertRows(db, 'library_books', [{ id: 'b', title: 'Book', total_copies: 3 }]);
    await insertRows(db, 'students', [
      { id: 's', student_id: 'X', first_name: 'Ama', last_name: 'O' },
    ]);
    await insertRows(db, 'non_teaching_staff', [
      {
        id: 'lib',
        first_name: 'Abena',
        last_name: 'Shelf',
        email: 'l@x',
        role: 'r',
        role_category: 'c',
      },
    ]);
    await insertRows(
      db,
      'book_loans',
      Array.from({ length: 5 }, (_, i) => ({
        id: `l${i}`,
        book_id: 'b',
        borrower: i === 0 ? '{"id":"s","model":"STUDENT"}' : '{"id":"lib","model":"STAFF"}',
        issued_by: '{"id":"sc","model":"SCHOOL"}',
        date_borrowed: daysAgo(10),
        due_date: i === 0 ? daysAgo(1) : daysAgo(-3),
      })),
    );
    expect(
      await one(
        'SELECT currently_on_loan, borrow_count, available_copies, overdue_count FROM library_books_with_details',
      ),
    ).toEqual({
      currently_on_loan: 5,
      borrow_count: 5,
      available_copies: 0,
      overdue_count: 1,
    });
    const loans = await db.select(
      'SELECT id, status, borrower, issued_by FROM book_loans_with_details ORDER BY id',
    );
    expect(loans[0].status).toBe('OVERDUE');
    expect(loans[1].status).toBe('BORROWED');
    expect(json(loans[0].borrower)).toEqual({
      id: 's',
      model: 'STUDENT',
      firstName: 'Ama',
      lastName: 'O',
      studentId: 'X',
    });
    expect(json(loans[1].borrower)).toEqual({
      id: 'lib',
      model: 'STAFF',
      firstName: 'Abena',
      lastName: 'Shelf',
    });
    expect(json(loans[0].issued_by)).toEqual({ id: 'sc', model: 'SCHOOL' });
    expect(await one("SELECT status FROM book_loans WHERE id = 'l0'")).toEqual({
      status: 'BORROWED',
    });
  });

  it('give a trip a distance only when both readings are known, never below zero', async () => {
    const trip = (id: string, start: number | null, end: number | null) => ({
      id,
      vehicle_id: 'v',
      driver_id: 'd',
      start_time: id,
      start_odometer: start,
      end_odometer: end,
    });
    await insertRows(db, 'trip_sessions', [
      trip('a', 100, 140),
      trip('b', 100, 90),
      trip('c', 100, null),
      trip('d', 100, 100),
    ]);
    expect(
      await db.select('SELECT id, distance FROM trip_sessions_with_details ORDER BY id'),
    ).toEqual([
      { id: 'a', distance: 40 },
      { id: 'b', distance: 0 },
      { id: 'c', distance: null },
      { id: 'd', distance: 0 },
    ]);
  });

  it('show the later active driver and every active assignment of a vehicle', async () => {
    await insertRows(db, 'transportation', [
      { id: 'v', registration_number: 'R', seating_capacity: 3 },
    ]);
    await insertRows(db, 'teachers', [
      { id: 't', first_name: 'Old', last_name: 'Driver', email: 't@x' },
    ]);
    await insertRows(db, 'non_teaching_staff', [
      {
        id: 'n',
        first_name: 'New',
        last_name: 'Driver',
        email: 'n@x',
        role: 'r',
        role_category: 'c',
      },
    ]);
    await insertRows(db, 'vehicle_assignments', [
      { id: 'a1', vehicle_id: 'v', staff_id: 't', start_date: '2026-01-01', status: 'ACTIVE' },
      { id: 'a2', vehicle_id: 'v', staff_id: 'n', start_date: '2026-02-01', status: 'ACTIVE' },
      { id: 'a3', vehicle_id: 'v', staff_id: 'n', start_date: '2026-03-01', status: 'ENDED' },
    ]);
    await insertRows(db, 'vehicle_movements', [
      {
        id: 'm1',
        vehicle_id: 'v',
        event: 'DEPART',
        timestamp_val: '2026-03-01T08:00:00.000Z',
        location: '{"latitude":5.5,"longitude":-0.2,"description":"Gate"}',
      },
      { id: 'm0', vehicle_id: 'v', event: 'ARRIVE', timestamp_val: '2026-02-01T08:00:00.000Z' },
    ]);
    const row = await one(
      'SELECT active_driver, active_assignments, last_known_location FROM transportation_with_details',
    );
    expect(json(row.active_driver)).toEqual({
      id: 'a2',
      staffId: 'n',
      firstName: 'New',
      lastName: 'Driver',
      role: 'DRIVER',
    });
    expect(
      json(row.active_assignments)
        .map((a: { id: string }) => a.id)
        .sort(),
    ).toEqual(['a1', 'a2']);
    expect(json(row.last_known_location)).toEqual({
      latitude: 5.5,
      longitude: -0.2,
      description: 'Gate',
      event: 'DEPART',
      timestamp: '2026-03-01T08:00:00.000Z',
    });
  });

  it('list a facility’s next 10 bookings and its maintenance newest first', async () => {
    await insertRows(db, 'facilities', [{ id: 'f', name: 'Hall' }]);
    await insertRows(
      db,
      'events',
      Array.from({ length: 14 }, (_, i) => ({
        id: `e${String(i).padStart(2, '0')}`,
        title: 't',
        description: 'd',
        type: 'T',
        category: 'c',
        facility_id: 'f',
        start_date: daysAgo(i < 2 ? i + 1 : -(14 - i)),
      })),
    );
    await insertRows(db, 'maintenance_logs', [
      {
        id: 'old',
        item_type: 'F',
        item_type_ref: 'F',
        item_id: 'f',
        issue: 'a',
        status: 'RESOLVED',
        date_reported: '2026-01-01',
      },
      {
        id: 'new',
        item_type: 'F',
        item_type_ref: 'F',
        item_id: 'f',
        issue: 'b',
        date_reported: '2026-02-01',
      },
    ]);
    const row = await one(
      'SELECT booking_count, upcoming_bookings, maintenance_logs, open_maintenance_count FROM facilities_with_details',
    );
    expect(row.booking_count).toBe(14);
    const upcoming = json(row.upcoming_bookings).map((e: { startDate: string }) => e.startDate);
    expect(upcoming).toHaveLength(10);
    expect(upcoming).toEqual([...upcoming].sort());
    expect(upcoming[0]).toBe(daysAgo(-1));
    expect(json(row.maintenance_logs).map((m: { id: string }) => m.id)).toEqual(['new', 'old']);
    expect(row.open_maintenance_count).toBe(1);
  });

  it('count a club’s members by their status, and a room’s occupants with its images', async () => {
    await insertRows(db, 'clubs', [
      {
        id: 'c',
        name: 'Chess',
        member_ids: '["a","b","c"]',
        membership: '[{"status":"ACTIVE"},{"status":"ACTIVE"},{"status":"PENDING"},"odd"]',
      },
    ]);
    expect(
      await one(
        'SELECT total_members, active_member_count, pending_member_count FROM clubs_with_patron',
      ),
    ).toEqual({
      total_members: 3,
      active_member_count: 2,
      pending_member_count: 1,
    });
    await insertRows(db, 'rooms', [
      { id: 'r', ward_id: 'w', room_number: '1', images: '["x.png"]' },
    ]);
    await insertRows(db, 'room_allocations', [
      {
        id: 'ra',
        room_id: 'r',
        ward_id: 'w',
        student_id: 's',
        date_allocated: 'd',
        status: 'ACTIVE',
      },
      {
        id: 'rb',
        room_id: 'r',
        ward_id: 'w',
        student_id: 's2',
        date_allocated: 'd',
        status: 'VACATED',
      },
    ]);
    const room = await one('SELECT images, current_occupancy, occupants FROM rooms_with_details');
    expect(room.images).toBe('["x.png"]');
    expect(room.current_occupancy).toBe(1);
    expect(json(room.occupants)).toEqual([
      { id: 'ra', studentId: 's', firstName: null, lastName: null, dateAllocated: 'd' },
    ]);
  });
});
