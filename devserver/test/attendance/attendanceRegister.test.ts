/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it, vi } from 'vitest';
import { BULK_MARK_ATTENDANCE } from '../../../web/src/sync/operations/attendanceDocuments.js';
import { UPDATE_ATTENDANCE } from '../../../web/src/features/attendance/api/attendanceDocuments.js';
import { UPDATE_TEACHER_PROFILE } from '../../../web/src/features/staff/api/staffDocuments.js';
import { codeOf, useServer, type Client } from '../support/harness.js';
import { listen as listenTo } from '../support/liveSubscription.js';
import { changeId, doc, pull, push } from '../support/syncHelpers.js';

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const EFE = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const BOLA = 'b0000000000000000000000c';
const DAY = '2026-10-05T00:00:00.000Z';

/** A section's live channel, collecting what it is sent. */
const listen = (client: Client, token: string, operation: string, id: string) =>
  listenTo(client, token, doc(operation), { id });

describe('class register writes and live channels', () => {
  const s = useServer();

  async function school() {
    const seeded = await s.client.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC }],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
        class_sections: [{ id: SEC, class: CLASS, section: 'A', students: [EFE, MUSA, BOLA] }],
        terms: [{ id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11' }],
        students: [
          { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 's1', class: SEC },
          { id: MUSA, firstName: 'Musa', lastName: 'Bello', studentId: 's2', class: SEC },
          { id: BOLA, firstName: 'Bola', lastName: 'Ojo', studentId: 's3', class: SEC },
        ],
      },
    });
    const admin = seeded.school.token;
    const teacher = seeded.teachers[0].token;
    const schoolId = seeded.school.id;
    const entry = (student: string, status: string, extra: Record<string, unknown> = {}) => ({
      student,
      class: SEC,
      term: TERM,
      school: schoolId,
      date: DAY,
      status,
      late: status === 'LATE',
      markedBy: 'TEACHER',
      ...extra,
    });
    const bulk = async (entries: unknown[], token = teacher) =>
      s.client.gql(print(BULK_MARK_ATTENDANCE), { input: { entries } }, token);
    const update = async (input: Record<string, unknown>, token = teacher) =>
      s.client.gql(print(UPDATE_ATTENDANCE), { input }, token);
    const stored = async () =>
      ((await s.client.control('GET', '/records?store=attendance')).records as any[]).filter(
        (r) => !r._deleted,
      );
    return { admin, teacher, schoolId, entry, bulk, update, stored };
  }

  it('stores the roll as one record per student and day and feeds the pull', async () => {
    const { entry, bulk, stored, admin, schoolId } = await school();
    const first = await bulk([
      entry(EFE, 'PRESENT', { timein: '2026-10-05T07:55:00.000Z' }),
      entry(MUSA, 'LATE'),
      entry(BOLA, 'ABSENT', { reason: 'Sick', timein: '2026-10-05T08:00:00.000Z' }),
    ]);
    expect(first.errors).toBeUndefined();
    const rows = (first.data as any).bulkMarkAttendance;
    expect(
      rows.map((r: any) => [r.student.firstName, r.status, r.late, r.source, r.markedBy]),
    ).toEqual([
      ['Efe', 'PRESENT', false, 'TEACHER', 'TEACHER'],
      ['Musa', 'LATE', true, 'TEACHER', 'TEACHER'],
      ['Bola', 'ABSENT', false, 'TEACHER', 'TEACHER'],
    ]);
    expect(rows[0]).toMatchObject({
      date: DAY,
      timein: '2026-10-05T07:55:00.000Z',
      class: { id: SEC, section: 'A' },
      term: { id: TERM, name: 'First Term' },
    });
    // An absent student has no times, whatever was sent.
    expect(rows[2]).toMatchObject({ timein: null, reason: 'Sick' });

    // Saving the day again, sent as another instant of it, changes the same records.
    const again = await bulk([entry(EFE, 'ABSENT', { date: '2026-10-05T09:30:00.000Z' })]);
    expect((again.data as any).bulkMarkAttendance[0].id).toBe(rows[0].id);
    expect(await stored()).toHaveLength(3);

    const page = await pull(s.client, 'GetAttendanceChanges', admin, {
      id: schoolId,
      type: 'admin',
    });
    expect(page.items.map((r: any) => [r.student.id, r.status]).sort()).toEqual(
      [
        [EFE, 'ABSENT'],
        [MUSA, 'LATE'],
        [BOLA, 'ABSENT'],
      ].sort(),
    );
  });

  it('writes as the administrator only for an administrator asking for it', async () => {
    const { entry, bulk, admin } = await school();
    const cases: Array<[string, string, string, string]> = [
      [admin, 'ADMIN', 'ADMIN', 'ADMIN_OVERRIDE'],
      [admin, 'TEACHER', 'TEACHER', 'TEACHER'],
    ];
    for (const [token, asked, markedBy, source] of cases) {
      const answer = await bulk([entry(EFE, 'PRESENT', { markedBy: asked })], token);
      expect((answer.data as any).bulkMarkAttendance[0]).toMatchObject({ markedBy, source });
    }
    const byTeacher = await bulk([entry(EFE, 'PRESENT', { markedBy: 'ADMIN' })]);
    expect((byTeacher.data as any).bulkMarkAttendance[0]).toMatchObject({
      markedBy: 'TEACHER',
      source: 'TEACHER',
    });
  });

  it("keeps a gate scan against a teacher's roll and lets the administrator change it", async () => {
    const { entry, bulk, update, admin } = await school();
    const scan = (await s.client.control('POST', '/gate-scan', {
      student: MUSA,
      at: '2026-10-05T08:10:00.000Z',
      late: true,
    })) as any;
    expect(scan.record).toMatchObject({ status: 'LATE', source: 'GATE_QR', date: DAY });

    // A roll read before the scan sends Musa as absent: the scan stays and is answered.
    const roll = await bulk([entry(EFE, 'PRESENT'), entry(MUSA, 'ABSENT'), entry(BOLA, 'ABSENT')]);
    const musa = (roll.data as any).bulkMarkAttendance.find((r: any) => r.student.id === MUSA);
    expect(musa).toMatchObject({
      id: scan.record.id,
      status: 'LATE',
      source: 'GATE_QR',
      timein: '2026-10-05T08:10:00.000Z',
    });
    const one = await update({ id: scan.record.id, status: 'ABSENT' });
    expect((one.data as any).updateAttendance).toMatchObject({ status: 'LATE', source: 'GATE_QR' });

    const byAdmin = await bulk([entry(MUSA, 'ABSENT', { markedBy: 'TEACHER' })], admin);
    expect((byAdmin.data as any).bulkMarkAttendance[0]).toMatchObject({
      status: 'ABSENT',
      source: 'TEACHER',
      timein: null,
    });
    const back = await update({ id: scan.record.id, status: 'PRESENT' }, admin);
    expect((back.data as any).updateAttendance).toMatchObject({
      status: 'PRESENT',
      late: false,
      markedBy: 'ADMIN',
      source: 'ADMIN_OVERRIDE',
    });
  });

  it('refuses a roll with a bad entry before writing any of it', async () => {
    const { entry, bulk, update, stored } = await school();
    const cases: Array<[unknown[], string, string]> = [
      [[], 'BAD_USER_INPUT', 'at least one'],
      [[entry(EFE, 'PRESENT'), entry(MUSA, 'HOME')], 'BAD_USER_INPUT', 'Entry 2'],
      [
        [entry(EFE, 'PRESENT'), entry(MUSA, 'ABSENT', { date: 'today' })],
        'BAD_USER_INPUT',
        'Entry 2',
      ],
      [[entry('b000000000000000000000ff', 'PRESENT')], 'NOT_FOUND', 'Student'],
      [[entry(EFE, 'PRESENT', { term: 'd000000000000000000000ff' })], 'NOT_FOUND', 'Term'],
      [
        [
          entry(EFE, 'PRESENT', {
            timein: '2026-10-05T09:00:00.000Z',
            timeout: '2026-10-05T08:00:00.000Z',
          }),
        ],
        'BAD_USER_INPUT',
        'Timeout',
      ],
      [[entry(EFE, 'PRESENT'), entry(EFE, 'ABSENT')], 'BAD_USER_INPUT', 'twice'],
      [[entry(EFE, 'PRESENT', { school: 'e000000000000000000000ff' })], 'FORBIDDEN', 'own school'],
    ];
    for (const [entries, code, words] of cases) {
      const answer = await bulk(entries);
      expect(codeOf(answer)).toBe(code);
      expect(answer.errors?.[0].message).toContain(words);
    }
    expect(await stored()).toEqual([]);
    expect(codeOf(await update({ id: 'f000000000000000000000ff', status: 'ABSENT' }))).toBe(
      'NOT_FOUND',
    );
  });

  it("tells the section's listeners of every write with the day's figures", async () => {
    const { entry, bulk, teacher, admin } = await school();
    const records = await listen(s.client, teacher, 'OnAttendanceUpdate', SEC);
    const stats = await listen(s.client, admin, 'OnAttendanceStatsUpdate', SEC);
    await bulk([entry(EFE, 'PRESENT'), entry(BOLA, 'ABSENT')]);
    await s.client.control('POST', '/gate-scan', {
      student: MUSA,
      at: '2026-10-05T08:10:00.000Z',
      late: true,
    });
    await vi.waitFor(
      () => {
        expect(records.messages.filter((m) => m.type === 'next')).toHaveLength(2);
        expect(stats.messages.filter((m) => m.type === 'next')).toHaveLength(2);
      },
      { timeout: 10_000 },
    );
    records.close();
    stats.close();
    const [roll, scan] = records.messages
      .filter((m) => m.type === 'next')
      .map((m) => m.payload.data.classAttendanceUpdate);
    expect(roll.map((r: any) => [r.student.firstName, r.status])).toEqual([
      ['Efe', 'PRESENT'],
      ['Bola', 'ABSENT'],
    ]);
    expect(scan).toMatchObject({ status: 'LATE', source: 'GATE_QR', student: { id: MUSA } });
    const last = stats.messages.filter((m) => m.type === 'next').pop().payload
      .data.classAttendanceStatsUpdate;
    expect(last).toEqual({
      classId: SEC,
      date: DAY,
      total: 3,
      present: 1,
      absent: 1,
      late: 1,
      excused: 0,
      presentPercentage: 66.7,
    });
  });

  it('lets no one listen to a section of another school', async () => {
    const { teacher } = await school();
    const other = await listen(s.client, teacher, 'OnAttendanceUpdate', 'a00000000000000000000fff');
    await vi.waitFor(() => expect(other.messages.some((m) => m.type === 'error')).toBe(true), {
      timeout: 10_000,
    });
    other.close();
    expect(other.messages.find((m) => m.type === 'error').payload[0].extensions.code).toBe(
      'NOT_FOUND',
    );
  });
});

describe("who keeps a class's register", () => {
  const s = useServer();

  const SEC_B = 'a0000000000000000000000b';
  const GRADUATED = 'c0000000000000000000000b';
  const SEC_G = 'a0000000000000000000000c';
  const IN_B = 'b0000000000000000000000d';
  const IN_G = 'b0000000000000000000000e';
  const MATHS = 'f0000000000000000000000a';
  const ROTA = 'f0000000000000000000000b';
  const KEMI = 'e0000000000000000000000c';
  // The push marks another day than the online save, so each is a first mark of its day.
  const NEXT_DAY = '2026-10-06T00:00:00.000Z';

  /**
   * One class level taught in two sections, and a graduated class of the same level. Ada is
   * the class teacher of section A; Sola teaches maths to the whole level; Remi holds
   * MONITOR_ATTENDANCE on his record and Kemi by a duty running today.
   */
  async function school() {
    const today = new Date().toISOString().slice(0, 10);
    const weekday = ['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'][
      new Date().getUTCDay()
    ];
    const seeded = await s.client.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', class: SEC },
        {
          email: 'sola@school.test',
          firstName: 'Sola',
          subjects: [{ subject: MATHS, classes: [1] }],
        },
        { email: 'remi@school.test', firstName: 'Remi', permissions: ['MONITOR_ATTENDANCE'] },
        { id: KEMI, email: 'kemi@school.test', firstName: 'Kemi' },
      ],
      records: {
        subjects: [{ id: MATHS, name: 'Maths' }],
        classes: [
          { id: CLASS, name: 'JSS 1', classNum: 1, sections: [SEC, SEC_B] },
          {
            id: GRADUATED,
            name: 'JSS 1 (2019)',
            classNum: 1,
            status: 'RETIRED',
            sections: [SEC_G],
          },
        ],
        class_sections: [
          { id: SEC, class: CLASS, section: 'A', students: [EFE] },
          { id: SEC_B, class: CLASS, section: 'B', students: [IN_B] },
          { id: SEC_G, class: GRADUATED, section: 'A', students: [IN_G] },
        ],
        terms: [{ id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11' }],
        // Kemi's weekly duty lets her monitor attendance while it runs (today).
        weekly_duties: [
          {
            id: ROTA,
            staff: KEMI,
            title: 'Register follow-up',
            weekdays: [weekday],
            startDate: today,
            endDate: today,
            isActive: true,
            permissions: ['MONITOR_ATTENDANCE'],
          },
        ],
        students: [
          { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 's1', class: SEC },
          { id: IN_B, firstName: 'Musa', lastName: 'Bello', studentId: 's2', class: SEC_B },
          { id: IN_G, firstName: 'Bola', lastName: 'Ojo', studentId: 's3', class: SEC_G },
        ],
      },
    });
    const [ada, sola, remi, kemi] = seeded.teachers;
    const people = {
      admin: { id: seeded.school.id, token: seeded.school.token },
      ada,
      sola,
      remi,
      kemi,
    };
    return { schoolId: seeded.school.id, people };
  }

  type Who = 'admin' | 'ada' | 'sola' | 'remi' | 'kemi';
  type Fixture = Awaited<ReturnType<typeof school>>;

  /** The register save of one student of the section, as the screen sends it. */
  async function saveRegister(f: Fixture, who: Who, student: string, section: string) {
    const entry = {
      student,
      class: section,
      term: TERM,
      school: f.schoolId,
      date: DAY,
      status: 'PRESENT',
      markedBy: 'TEACHER',
    };
    const answer = await s.client.gql(
      print(BULK_MARK_ATTENDANCE),
      { input: { entries: [entry] } },
      f.people[who].token,
    );
    return codeOf(answer) ?? 'ACCEPTED';
  }

  /** The same mark pushed from the computer's offline copy. */
  async function pushMark(f: Fixture, who: Who, student: string, section: string) {
    const admin = who === 'admin';
    const result = await push(
      s.client,
      admin ? 'SyncAttendance' : 'SyncTeacherAttendance',
      f.people[who].token,
      { id: f.people[who].id, type: admin ? 'admin' : 'teacher' },
      'attendance',
      [
        {
          changeId: changeId(),
          operation: 'create',
          tempId: `local_${who}_${student}`,
          data: {
            student,
            class: section,
            term: TERM,
            date: NEXT_DAY,
            status: 'ABSENT',
            markedBy: 'TEACHER',
          },
        },
      ],
    );
    return result.conflicts[0]?.kind ?? 'ACCEPTED';
  }

  it.each([
    ['the class teacher', 'ada', EFE, SEC, 'ACCEPTED', 'ACCEPTED'],
    ['a subject teacher of the class', 'sola', EFE, SEC, 'FORBIDDEN', 'REJECTED'],
    [
      "the class teacher, for another section's student",
      'ada',
      IN_B,
      SEC_B,
      'FORBIDDEN',
      'REJECTED',
    ],
    ['an attendance monitor by permission', 'remi', IN_B, SEC_B, 'ACCEPTED', 'ACCEPTED'],
    ['an attendance monitor by a duty running today', 'kemi', IN_B, SEC_B, 'ACCEPTED', 'ACCEPTED'],
    [
      'a subject teacher, in a graduated class of the level',
      'sola',
      IN_G,
      SEC_G,
      'FORBIDDEN',
      'REJECTED',
    ],
    ['an attendance monitor, in a graduated class', 'remi', IN_G, SEC_G, 'FORBIDDEN', 'REJECTED'],
    ['the administrator, in a graduated class', 'admin', IN_G, SEC_G, 'ACCEPTED', 'ACCEPTED'],
  ] as const)(
    '%s: the save and the push of the register answer alike',
    async (_who, who, student, section, online, pushed) => {
      const f = await school();
      expect(await saveRegister(f, who, student, section)).toBe(online);
      expect(await pushMark(f, who, student, section)).toBe(pushed);
    },
  );

  it("keeps a subject teacher's changes out of a mark another keeper made", async () => {
    const f = await school();
    expect(await saveRegister(f, 'ada', EFE, SEC)).toBe('ACCEPTED');
    const mark = ((await s.client.control('GET', '/records?store=attendance')).records as any[])[0];
    const online = await s.client.gql(
      print(UPDATE_ATTENDANCE),
      { input: { id: mark.id, status: 'ABSENT' } },
      f.people.sola.token,
    );
    expect(codeOf(online)).toBe('FORBIDDEN');
    const pushed = await push(
      s.client,
      'SyncTeacherAttendance',
      f.people.sola.token,
      { id: f.people.sola.id, type: 'teacher' },
      'attendance',
      [
        {
          changeId: changeId(),
          operation: 'update',
          id: mark.id,
          baseVersion: mark.version,
          data: { status: 'ABSENT' },
        },
      ],
    );
    expect(pushed.conflicts.map((c) => c.kind)).toEqual(['REJECTED']);
    const after = (
      (await s.client.control('GET', '/records?store=attendance')).records as any[]
    )[0];
    expect(after.status).toBe('PRESENT');
  });

  it("ends a teacher's live channel of a class once she no longer teaches it", async () => {
    const f = await school();
    const channel = await listen(s.client, f.people.ada.token, 'OnAttendanceUpdate', SEC);
    const nexts = () => channel.messages.filter((m) => m.type === 'next');
    expect(await saveRegister(f, 'admin', EFE, SEC)).toBe('ACCEPTED');
    await vi.waitFor(() => expect(nexts()).toHaveLength(1), { timeout: 10_000 });
    // Ada becomes the class teacher of section B instead.
    const moved = await s.client.gql(
      print(UPDATE_TEACHER_PROFILE),
      { input: { id: f.people.ada.id, class: SEC_B } },
      f.people.admin.token,
    );
    expect(moved.errors).toBeUndefined();
    expect(await saveRegister(f, 'admin', EFE, SEC)).toBe('ACCEPTED');
    await vi.waitFor(() => expect(channel.messages.map((m) => m.type)).toContain('complete'), {
      timeout: 10_000,
    });
    channel.close();
    expect(nexts()).toHaveLength(1);
  });

  it("leaves a graduated class's students out of a subject teacher's pull", async () => {
    const f = await school();
    const page = await pull(s.client, 'GetTeacherStudentChanges', f.people.sola.token, {
      id: f.people.sola.id,
      type: 'teacher',
    });
    expect(page.items.map((r: any) => r.id).sort()).toEqual([EFE, IN_B].sort());
  });
});
