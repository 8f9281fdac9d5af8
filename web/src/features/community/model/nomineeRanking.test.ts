import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { freshPageDb, openPageDb } from '@test/support/hookHarness';
import { autoPick, rankNominees } from './nomineeRanking';

const SCHOOL = 'school1';
const TERM = 'term1';
const OTHER_TERM = 'term2';
const CHEM = 'chem';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(() => bridge?.stop());
beforeEach(() => freshPageDb());

const sql = () => DB._getDb()!;

interface StudentSeed {
  id: string;
  last: string;
  active?: number | null;
  deleted?: number;
  classId?: string;
  points?: number;
  school?: string;
}

async function students(...list: StudentSeed[]) {
  for (const s of list)
    await sql().execute(
      `INSERT INTO students (id, school_id, student_id, first_name, last_name, is_active, _deleted,
         class_id, behavioral_points) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      [
        s.id,
        s.school ?? SCHOOL,
        `N-${s.id}`,
        `F${s.id}`,
        s.last,
        s.active === undefined ? 1 : s.active,
        s.deleted ?? 0,
        s.classId ?? 'jss1',
        s.points ?? 100,
      ],
    );
}

let day = 0;
/** Attendance rows of one student: one per status, on days of their own. */
async function attendance(
  student: string,
  statuses: (string | [string, number | null])[],
  term = TERM,
) {
  for (const s of statuses) {
    const [status, late] = Array.isArray(s) ? s : [s, 0];
    day += 1;
    await sql().execute(
      `INSERT INTO attendance (id, school_id, student_id, term_id, date, status, late)
       VALUES (?, ?, ?, ?, ?, ?, ?)`,
      [
        `a${day}`,
        SCHOOL,
        student,
        term,
        `2026-01-${String((day % 28) + 1).padStart(2, '0')}T${day}`,
        status,
        late,
      ],
    );
  }
}

async function staff(
  kind: 'Teacher' | 'NonTeachingStaff',
  id: string,
  last: string,
  present: number,
  of: number,
) {
  if (kind === 'Teacher')
    await sql().execute(
      `INSERT INTO teachers (id, school_id, first_name, last_name, email) VALUES (?, ?, ?, ?, ?)`,
      [id, SCHOOL, `F${id}`, last, `${id}@s.test`],
    );
  else
    await sql().execute(
      `INSERT INTO non_teaching_staff (id, school_id, first_name, last_name, email, role, role_category)
       VALUES (?, ?, ?, ?, ?, 'CLEANER', 'SUPPORT')`,
      [id, SCHOOL, `F${id}`, last, `${id}@s.test`],
    );
  for (let i = 0; i < of; i++)
    await sql().execute(
      `INSERT INTO staff_attendance (id, school_id, staff_id, staff_type, date, status, term_id)
       VALUES (?, ?, ?, ?, ?, ?, ?)`,
      [
        `${id}-${i}`,
        SCHOOL,
        id,
        kind,
        `2026-02-${i + 1}`,
        i < present ? 'PRESENT' : 'ABSENT',
        TERM,
      ],
    );
}

async function grades(student: string, subject: string, percentages: number[], term = TERM) {
  for (const p of percentages) {
    day += 1;
    await sql().execute(
      `INSERT INTO grade_records (id, school_id, student_id, subject_id, term_id, percentage)
       VALUES (?, ?, ?, ?, ?, ?)`,
      [`g${day}`, SCHOOL, student, subject, term, p],
    );
  }
}

const six = (status = 'PRESENT') => Array.from({ length: 6 }, () => status);
const names = (r: { candidates: { lastName: string }[] }) => r.candidates.map((c) => c.lastName);
const punctual = { title: 'Early Bird of the Term', applicableTo: ['STUDENT'] };
const regular = { title: 'Most Regular Attender', applicableTo: ['STUDENT'] };

describe('ranking nominees from the local records', () => {
  it('ranks students with at least 5 marked days, NOT_MARKED left out and a NULL late on time', async () => {
    await students(
      { id: 's1', last: 'Four' },
      { id: 's2', last: 'Six' },
      { id: 's3', last: 'Null' },
    );
    await attendance('s1', [
      ...six('NOT_MARKED').slice(0, 3),
      'PRESENT',
      'PRESENT',
      'PRESENT',
      'PRESENT',
    ]);
    await attendance('s2', ['PRESENT', 'PRESENT', 'PRESENT', 'PRESENT', ['PRESENT', 1], 'ABSENT']);
    await attendance(
      's3',
      Array.from({ length: 5 }, () => ['PRESENT', null] as [string, null]),
    );
    const ranked = await rankNominees({ award: punctual, schoolId: SCHOOL });
    expect(ranked.metric?.key).toBe('punctuality');
    expect(ranked.role).toBe('STUDENT');
    expect(ranked.candidates.map((c) => [c.lastName, c.score, c.sample, c.detail])).toEqual([
      ['Null', 100, 5, '100% on-time rate over 5 records'],
      ['Six', 66.7, 6, '66.7% on-time rate over 6 records'],
    ]);
    // Attendance counts the late arrival as there.
    const present = await rankNominees({ award: regular, schoolId: SCHOOL });
    expect(present.candidates.map((c) => [c.lastName, c.score])).toEqual([
      ['Null', 100],
      ['Six', 83.3],
    ]);
  });

  it('puts more days first at equal rates, then the earlier last name, and auto-pick sees the tie', async () => {
    await students({ id: 'a', last: 'Zed' }, { id: 'b', last: 'Bee' }, { id: 'c', last: 'Ant' });
    await attendance('a', [...six(), 'PRESENT', 'PRESENT']);
    await attendance('b', six());
    await attendance('c', six());
    const ranked = await rankNominees({ award: punctual, schoolId: SCHOOL });
    expect(names(ranked)).toEqual(['Zed', 'Ant', 'Bee']);
    const pick = await autoPick({ award: punctual, schoolId: SCHOOL });
    expect(pick).toMatchObject({ winner: null, tie: true });
    expect(pick.runnerUp?.lastName).toBe('Ant');
  });

  it("leaves out inactive (not unflagged), deleted and other schools' students, and filters by term and class", async () => {
    await students(
      { id: 'in', last: 'In' },
      { id: 'off', last: 'Off', active: 0 },
      { id: 'plain', last: 'Plain', active: null },
      { id: 'gone', last: 'Gone', deleted: 1 },
      { id: 'far', last: 'Far', school: 'school2' },
      { id: 'jss2', last: 'Two', classId: 'jss2' },
    );
    for (const id of ['in', 'off', 'plain', 'gone', 'far', 'jss2']) await attendance(id, six());
    await students({ id: 'late', last: 'Later' });
    await attendance('late', six(), OTHER_TERM);
    expect(names(await rankNominees({ award: regular, schoolId: SCHOOL }))).toEqual([
      'In',
      'Later',
      'Plain',
      'Two',
    ]);
    expect(names(await rankNominees({ award: regular, schoolId: SCHOOL, termId: TERM }))).toEqual([
      'In',
      'Plain',
      'Two',
    ]);
    expect(
      names(await rankNominees({ award: regular, schoolId: SCHOOL, termId: OTHER_TERM })),
    ).toEqual(['Later']);
    expect(
      names(await rankNominees({ award: regular, schoolId: SCHOOL, classId: 'jss2' })),
    ).toEqual(['Two']);
    const single = await autoPick({ award: regular, schoolId: SCHOOL, termId: OTHER_TERM });
    expect(single).toMatchObject({ tie: false, runnerUp: null });
    expect(single.winner?.lastName).toBe('Later');
  });

  it('ranks all staff as the best of teachers and non-teaching staff together', async () => {
    for (let i = 0; i < 6; i++) {
      await staff('Teacher', `t${i}`, `Teacher${i}`, 10 - i * 2, 10);
      await staff('NonTeachingStaff', `n${i}`, `Staff${i}`, 9 - i * 2, 10);
    }
    const award = { title: 'Most Regular', applicableTo: ['ALL_STAFF'] };
    const ranked = await rankNominees({ award, schoolId: SCHOOL, limit: 8 });
    expect(ranked.candidates.map((c) => [c.lastName, c.score])).toEqual([
      ['Teacher0', 100],
      ['Staff0', 90],
      ['Teacher1', 80],
      ['Staff1', 70],
      ['Teacher2', 60],
      ['Staff2', 50],
      ['Teacher3', 40],
      ['Staff3', 30],
    ]);
    expect(ranked.candidates[1]).toMatchObject({ model: 'NonTeachingStaff', classId: null });
    // Equal score and days keep the teacher first.
    await staff('NonTeachingStaff', 'n9', 'Aaron', 10, 10);
    expect(names(await rankNominees({ award, schoolId: SCHOOL, limit: 2 }))).toEqual([
      'Teacher0',
      'Aaron',
    ]);
    // A behaviour award ranks no staff.
    const behaviour = await rankNominees({
      award: { title: 'Good Citizenship' },
      schoolId: SCHOOL,
      role: 'TEACHER',
    });
    expect(behaviour).toMatchObject({ role: null, candidates: [] });
  });

  it('orders behaviour by incidents, then points', async () => {
    await students(
      { id: 'calm', last: 'Calm', points: 85 },
      { id: 'star', last: 'Star', points: 120 },
      { id: 'best', last: 'Best', points: 90 },
    );
    await sql().execute(
      `INSERT INTO disciplinary_records (id, school_id, student_id, term_id, type, title) VALUES
       ('d1', ?, 'calm', ?, 'CONDUCT', 'x'), ('d2', ?, 'star', ?, 'CONDUCT', 'x'),
       ('d3', ?, 'star', ?, 'CONDUCT', 'x'), ('d4', ?, 'best', ?, 'CONDUCT', 'x')`,
      [SCHOOL, TERM, SCHOOL, TERM, SCHOOL, TERM, SCHOOL, OTHER_TERM],
    );
    const award = { title: 'Good Citizenship', applicableTo: ['STUDENT'] };
    const all = await rankNominees({ award, schoolId: SCHOOL });
    expect(all.candidates.map((c) => c.detail)).toEqual([
      '90 pts, 1 incident',
      '85 pts, 1 incident',
      '120 pts, 2 incidents',
    ]);
    expect(names(await rankNominees({ award, schoolId: SCHOOL, termId: TERM }))).toEqual([
      'Best',
      'Calm',
      'Star',
    ]);
  });

  it('ranks a subject from one score, and the overall average from 5', async () => {
    await students({ id: 'one', last: 'One' }, { id: 'five', last: 'Five' });
    await grades('one', CHEM, [90]);
    await grades('five', CHEM, [80]);
    await grades('five', 'maths', [70, 60, 50, 40]);
    const best = {
      title: 'Best in Chemistry',
      applicableTo: ['STUDENT'],
      criteria: { subject: CHEM },
    };
    expect(
      (await rankNominees({ award: best, schoolId: SCHOOL })).candidates.map((c) => [
        c.lastName,
        c.detail,
      ]),
    ).toEqual([
      ['One', '90% subject average over 1 record'],
      ['Five', '80% subject average over 1 record'],
    ]);
    const star = { title: 'Star Performer', applicableTo: ['STUDENT'] };
    expect(
      (await rankNominees({ award: star, schoolId: SCHOOL })).candidates.map((c) => [
        c.lastName,
        c.score,
      ]),
    ).toEqual([['Five', 60]]);
  });

  it('ranks nobody without a metric, a school or a subject', async () => {
    await students({ id: 'x', last: 'X' });
    await attendance('x', six());
    expect(
      (await rankNominees({ award: { title: 'Kindness' }, schoolId: SCHOOL })).candidates,
    ).toEqual([]);
    expect((await rankNominees({ award: regular, schoolId: null })).candidates).toEqual([]);
    const pick = await autoPick({ award: { title: 'Kindness' }, schoolId: SCHOOL });
    expect(pick).toEqual({ metric: null, role: null, winner: null, tie: false, runnerUp: null });
  });
});
