/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startServer, type RunningServer } from '../../src/server.js';
import * as sharedDocs from '../../../web/src/sync/operations/staffAttendanceDocuments.js';
import * as featureDocs from '../../../web/src/features/attendance/api/staffAttendanceDocuments.js';
import { Client } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

// The shared documents and the attendance pages' own, by name (a fragment's text is no document).
const { STAFF_ATTENDANCE_FIELDS: _fields, ...sharedDocuments } = sharedDocs;
const docs = { ...sharedDocuments, ...featureDocs };

let server: RunningServer;
let client: Client;
beforeEach(async () => {
  server = await startServer({ port: 0, testControl: true, outbox: () => {} });
  client = new Client(server);
});
afterEach(async () => {
  await server.close();
});

const run = (doc: keyof typeof docs, variables: Record<string, unknown>, token: string) =>
  client.gql(print(docs[doc]), variables, token);

/** Moves the server's clock to the given local time of today. */
async function clockAt(hours: number, minutes: number) {
  const now = new Date();
  const at = new Date(now.getFullYear(), now.getMonth(), now.getDate(), hours, minutes);
  await client.control('POST', '/clock', { dateSkewMs: at.getTime() - Date.now() });
}

const SCHOOL_AT = { latitude: 6.5244, longitude: 3.3792 };

async function school(settings: Record<string, unknown> = {}) {
  return client.seed({
    school: {
      email: 'admin@school.test',
      password: 'adminpass',
      name: 'Hill Top School',
      location: SCHOOL_AT,
      staffAttendanceSettings: {
        geofencingEnabled: true,
        radiusMeters: 150,
        markLateAfter: '7:40 AM',
        closeTime: '3:00 PM',
        ...settings,
      },
    },
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Driver' }],
  });
}

/** A point the given number of metres north of the school. */
const north = (metres: number) => ({
  latitude: SCHOOL_AT.latitude + metres / 111_195,
  longitude: SCHOOL_AT.longitude,
});

describe('staff sign-in', () => {
  it('with geofencing needs a location within the radius, then signs in late after the cutoff', async () => {
    const seed = await school();
    const teacher = seed.teachers[0];
    const input = { staffId: teacher.id, schoolId: seed.school.id };
    await clockAt(8, 5);
    const none = await run('STAFF_SIGN_IN', { input }, teacher.token);
    expect(none.errors?.[0].message).toBe('Location is required');
    const far = await run(
      'STAFF_SIGN_IN',
      { input: { ...input, location: north(400) } },
      teacher.token,
    );
    expect(far.errors?.[0].message).toBe('You must be within 150 meters of the school');
    const near = await run(
      'STAFF_SIGN_IN',
      { input: { ...input, location: north(60) } },
      teacher.token,
    );
    expect(near.errors).toBeUndefined();
    const rec = (near.data as any).staffSignIn;
    expect(rec).toMatchObject({
      status: 'PRESENT',
      late: true,
      staffType: 'Teacher',
      formattedSignIn: '08:05 AM',
    });
    expect(rec.date).toMatch(/T00:00:00\.000Z$/);
    const again = await run(
      'STAFF_SIGN_IN',
      { input: { ...input, location: north(60) } },
      teacher.token,
    );
    expect(again.errors?.[0].message).toBe('You have already signed in today.');
  });

  it('on time without geofencing; sign-out works out the hours and an early departure', async () => {
    const seed = await school({ geofencingEnabled: false });
    const staff = seed.staff[0];
    await clockAt(7, 30);
    const signed = await run(
      'STAFF_SIGN_IN',
      { input: { staffId: staff.id, schoolId: seed.school.id } },
      staff.token,
    );
    const rec = (signed.data as any).staffSignIn;
    expect(rec).toMatchObject({ late: false, staffType: 'NonTeachingStaff' });
    await clockAt(13, 0);
    const out = await run('STAFF_SIGN_OUT', { input: { attendanceId: rec.id } }, staff.token);
    expect((out.data as any).staffSignOut).toMatchObject({
      hoursWorked: 5.5,
      earlyDeparture: true,
      formattedSignOut: '01:00 PM',
    });
    const twice = await run('STAFF_SIGN_OUT', { input: { attendanceId: rec.id } }, staff.token);
    expect(twice.errors?.[0].message).toBe('You have already signed out today.');
    const other = await run(
      'STAFF_SIGN_OUT',
      { input: { attendanceId: rec.id } },
      seed.teachers[0].token,
    );
    expect(other.errors?.[0].message).toBe('This attendance record could not be found.');
  });

  it("reads late and the sign-in time on the school's clock, in its time zone", async () => {
    const seed = await client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        timezone: 'Africa/Lagos',
        staffAttendanceSettings: { geofencingEnabled: false, markLateAfter: '7:40 AM' },
      },
      staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Driver' }],
    });
    // 07:35 UTC is 08:35 in Lagos: past the school's 07:40.
    const at = new Date();
    at.setUTCHours(7, 35, 0, 0);
    await client.control('POST', '/clock', { dateSkewMs: at.getTime() - Date.now() });
    const staff = seed.staff[0];
    const signed = await run(
      'STAFF_SIGN_IN',
      { input: { staffId: staff.id, schoolId: seed.school.id } },
      staff.token,
    );
    expect((signed.data as any).staffSignIn).toMatchObject({
      late: true,
      formattedSignIn: '08:35 AM',
    });
  });

  it('refuses to sign in someone else', async () => {
    const seed = await school({ geofencingEnabled: false });
    const answer = await run(
      'STAFF_SIGN_IN',
      { input: { staffId: seed.staff[0].id } },
      seed.teachers[0].token,
    );
    expect(answer.errors?.[0].message).toBe('You can only sign yourself in.');
  });
});

describe('marking and the register', () => {
  it('a teacher marks today on leave; the administrator pulls it and may change it', async () => {
    const seed = await school();
    const teacher = seed.teachers[0];
    const today = new Date().toISOString().slice(0, 10);
    const marked = await run(
      'MARK_OWN_ATTENDANCE',
      {
        input: {
          staffId: teacher.id,
          status: 'ON_LEAVE',
          reason: 'Wedding',
          date: `${today}T00:00:00.000Z`,
        },
      },
      teacher.token,
    );
    const rec = (marked.data as any).markStaffAttendance;
    expect(rec).toMatchObject({
      status: 'ON_LEAVE',
      reason: 'Wedding',
      markedBy: 'SELF',
      signInTime: null,
    });
    const { items: pulled } = await pullAll(
      client,
      'GetStaffAttendanceChanges',
      seed.school.token,
      {
        id: seed.school.id,
        type: 'admin',
      },
    );
    expect(pulled.map((r: any) => [r.id, r.status, r.staff?.id])).toEqual([
      [rec.id, 'ON_LEAVE', teacher.id],
    ]);

    const dup = await run(
      'MARK_OWN_ATTENDANCE',
      { input: { staffId: teacher.id, status: 'EXCUSED' } },
      teacher.token,
    );
    expect(dup.errors?.[0].message).toBe('Attendance for this day is already marked.');
    const self = await run(
      'MARK_OWN_ATTENDANCE',
      { input: { staffId: teacher.id, status: 'PRESENT', date: '2026-01-05' } },
      teacher.token,
    );
    expect(self.errors?.[0].message).toBe('You can mark yourself only as on leave or excused.');
    const other = await run(
      'MARK_OWN_ATTENDANCE',
      { input: { staffId: seed.staff[0].id, status: 'EXCUSED' } },
      teacher.token,
    );
    expect(other.errors?.[0].message).toBe('You can only mark your own attendance.');

    const changed = await run(
      'UPDATE_STAFF_ATTENDANCE',
      { input: { id: rec.id, status: 'ABSENT' } },
      seed.school.token,
    );
    expect((changed.data as any).updateStaffAttendance).toMatchObject({
      status: 'ABSENT',
      staff: { id: teacher.id, firstName: 'Ada', lastName: 'Obi' },
    });
    const byTeacher = await run(
      'UPDATE_STAFF_ATTENDANCE',
      { input: { id: rec.id, status: 'PRESENT' } },
      teacher.token,
    );
    expect(byTeacher.errors?.[0].message).toBe('Your role cannot do this.');
  });

  it('the administrator marks a day; the figures count it against the staff', async () => {
    const seed = await school();
    const day = '2026-03-04';
    const bad = await run(
      'MARK_STAFF_ATTENDANCE',
      { input: { staffId: seed.staff[0].id, status: 'HOLIDAY', date: day } },
      seed.school.token,
    );
    expect(bad.errors?.[0].message).toBe('Choose a valid attendance status.');
    const ok = await run(
      'MARK_STAFF_ATTENDANCE',
      {
        input: {
          staffId: seed.staff[0].id,
          status: 'PRESENT',
          date: `${day}T00:00:00.000Z`,
          schoolId: seed.school.id,
        },
      },
      seed.school.token,
    );
    expect((ok.data as any).markStaffAttendance).toMatchObject({
      date: `${day}T00:00:00.000Z`,
      markedBy: 'ADMIN',
      staff: { firstName: 'Sam' },
    });
    const stats = await run(
      'GET_STAFF_ATTENDANCE_STATS',
      { schoolId: seed.school.id, startDate: day, endDate: day },
      seed.school.token,
    );
    expect((stats.data as any).adminStaffAttendanceStats).toMatchObject({
      totalStaff: 2,
      present: 1,
      notMarked: 1,
      presentPercentage: 50,
    });
  });

  it('history is the caller own, filtered by term (over session) and dates, newest first', async () => {
    const seed = await school();
    const teacher = seed.teachers[0];
    await client.control('POST', '/seed', {
      schoolId: seed.school.id,
      records: {
        terms: [
          {
            id: 'aaaaaaaaaaaaaaaaaaaaaaa1',
            name: 'First Term',
            start: '2026-01-05',
            end: '2026-03-31',
          },
          {
            id: 'aaaaaaaaaaaaaaaaaaaaaaa2',
            name: 'Second Term',
            start: '2026-04-20',
            end: '2026-07-20',
          },
        ],
        sessions: [
          {
            id: 'bbbbbbbbbbbbbbbbbbbbbbb1',
            year: 2025,
            terms: ['aaaaaaaaaaaaaaaaaaaaaaa1', 'aaaaaaaaaaaaaaaaaaaaaaa2'],
          },
        ],
      },
    });
    for (const date of ['2026-02-02', '2026-05-04', '2026-05-05'])
      await run(
        'MARK_STAFF_ATTENDANCE',
        { input: { staffId: teacher.id, status: 'PRESENT', date } },
        seed.school.token,
      );
    await run(
      'MARK_STAFF_ATTENDANCE',
      { input: { staffId: seed.staff[0].id, status: 'PRESENT', date: '2026-05-04' } },
      seed.school.token,
    );
    const read = async (extra: Record<string, unknown>) =>
      (
        (
          await run(
            'MY_ATTENDANCE_HISTORY',
            { input: { limit: 365, page: 1, sortOrder: 'DESC', ...extra } },
            teacher.token,
          )
        ).data as any
      ).myAttendanceHistory.items.map((r: any) => r.date.slice(0, 10));
    expect(await read({})).toEqual(['2026-05-05', '2026-05-04', '2026-02-02']);
    expect(await read({ term: 'aaaaaaaaaaaaaaaaaaaaaaa2' })).toEqual(['2026-05-05', '2026-05-04']);
    expect(await read({ session: 'bbbbbbbbbbbbbbbbbbbbbbb1' })).toHaveLength(3);
    expect(await read({ dateFrom: '2026-05-05', dateTo: '2026-05-31' })).toEqual(['2026-05-05']);
  });

  it('non-teaching staff read the school sessions; cover planning by role and permission', async () => {
    const seed = await school();
    await client.control('POST', '/seed', {
      schoolId: seed.school.id,
      records: { sessions: [{ year: 2025, currentTerm: 0, terms: [] }] },
    });
    const sessions = await run(
      'NTS_SCHOOL_SESSIONS',
      { school: seed.school.id },
      seed.staff[0].token,
    );
    expect((sessions.data as any).sessions.items.map((s: any) => s.year)).toEqual([2025]);
    const access = async (token: string) =>
      ((await run('MY_TIMETABLE_RECOVERY_ACCESS', {}, token)).data as any)
        .myTimetableRecoveryAccess;
    expect(await access(seed.school.token)).toEqual({
      enabled: true,
      canPlan: true,
      canEditRules: true,
    });
    expect(await access(seed.staff[0].token)).toEqual({
      enabled: false,
      canPlan: false,
      canEditRules: false,
    });
    await client.control('POST', '/edit', {
      store: 'non_teaching_staff',
      id: seed.staff[0].id,
      set: { permissions: ['MONITOR_ATTENDANCE'] },
    });
    expect(await access(seed.staff[0].token)).toEqual({
      enabled: true,
      canPlan: true,
      canEditRules: false,
    });
  });
});
