/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { createHmac } from 'node:crypto';
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { CLASSROOM_QR_CODES } from '../../../web/src/sync/operations/checkInDocuments.js';
import {
  CLASSROOM_DEVICE_INFO,
  CREATE_CLASSROOM_DEVICE,
  GET_CLASS_REPS,
  SCHOOL_DEVICES_FOR_CLASSROOM,
  SET_CLASS_REPS,
} from '../../../web/src/features/attendance/api/checkInDocuments.js';
import {
  GET_TEACHER_ATTENDANCE_SETTINGS,
  ROTATE_CLASSROOM_QR_CODES,
  UPDATE_TEACHER_ATTENDANCE_SETTINGS,
} from '../../../web/src/features/settings/api/checkInDocuments.js';
import { classroomCode, codeFromMac } from '../../src/classroomCode.js';
import { codeOf, useServer } from '../support/harness.js';

const CLASS = 'c0000000000000000000000a';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const OTHER_TEACHER = 'e0000000000000000000000b';
const STUDENTS = [
  '50000000000000000000000a',
  '50000000000000000000000b',
  '50000000000000000000000c',
  '50000000000000000000000d',
];
const OUTSIDER = '50000000000000000000000e';

describe('lesson check-in', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      teachers: [
        { id: TEACHER, email: 't1@school.test', password: 'teachpass', class: SEC_A },
        { id: OTHER_TEACHER, email: 't2@school.test', password: 'teachpass', class: SEC_B },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A', classTeacher: TEACHER },
          { id: SEC_B, class: CLASS, section: 'B', classTeacher: OTHER_TEACHER },
        ],
        students: [
          ...STUDENTS.map((id, i) => ({
            id,
            firstName: `Kid${i}`,
            lastName: 'Obi',
            studentId: `JS1-00${i + 1}`,
            class: SEC_A,
          })),
          { id: OUTSIDER, firstName: 'Other', lastName: 'Eze', studentId: 'JS1-B01', class: SEC_B },
        ],
      },
    })) as any;
    const admin = seeded.school.token as string;
    const teacherToken = seeded.teachers.find((t: any) => t.id === TEACHER).token as string;
    const otherToken = seeded.teachers.find((t: any) => t.id === OTHER_TEACHER).token as string;
    const gql = (
      document: any,
      variables: Record<string, unknown> = {},
      token: string | null = admin,
    ) => s.client.gql(print(document), variables, token);
    return { gql, schoolId: seeded.school.id as string, teacherToken, otherToken };
  }

  it('keeps up to 3 reps of the section and refuses a fourth or a stranger', async () => {
    const { gql, teacherToken } = await school();
    const three = STUDENTS.slice(0, 3);
    const saved = await gql(SET_CLASS_REPS, { classSection: SEC_A, students: three }, teacherToken);
    expect(saved.errors).toBeUndefined();
    expect((saved.data as any).setClassReps.classReps.map((r: any) => r.id)).toEqual(three);
    expect((saved.data as any).setClassReps.classReps[0].firstName).toBe('Kid0');

    const four = await gql(SET_CLASS_REPS, { classSection: SEC_A, students: STUDENTS });
    expect(codeOf(four)).toBe('BAD_USER_INPUT');
    expect(four.errors?.[0].message).toBe('A class can have at most 3 class reps.');

    const stranger = await gql(SET_CLASS_REPS, { classSection: SEC_A, students: [OUTSIDER] });
    expect(codeOf(stranger)).toBe('BAD_USER_INPUT');

    const read = await gql(GET_CLASS_REPS, { classSection: SEC_A });
    expect((read.data as any).classReps.map((r: any) => r.id)).toEqual(three);
  });

  it('lets a teacher choose reps only for their own class', async () => {
    const { gql, otherToken } = await school();
    const answer = await gql(GET_CLASS_REPS, { classSection: SEC_A }, otherToken);
    expect(codeOf(answer)).toBe('FORBIDDEN');
    const set = await gql(SET_CLASS_REPS, { classSection: SEC_A, students: [] }, otherToken);
    expect(codeOf(set)).toBe('FORBIDDEN');
  });

  it('gives each section one printed code until the codes are replaced', async () => {
    const { gql, teacherToken } = await school();
    const first = await gql(CLASSROOM_QR_CODES, { classSections: [SEC_A] });
    const item = (first.data as any).classroomQrCodes[0];
    expect(item.token).toMatch(/^[0-9a-f]{32}$/);
    expect(item.classSection).toEqual({
      id: SEC_A,
      section: 'A',
      class: { id: CLASS, name: 'JSS 1' },
    });
    const again = await gql(CLASSROOM_QR_CODES, { classSections: [SEC_A] });
    expect((again.data as any).classroomQrCodes[0].token).toBe(item.token);

    expect(codeOf(await gql(ROTATE_CLASSROOM_QR_CODES, {}, teacherToken))).toBe('FORBIDDEN');
    const rotated = await gql(ROTATE_CLASSROOM_QR_CODES);
    expect((rotated.data as any).rotateClassroomQrCodes).toBe(true);
    const after = await gql(CLASSROOM_QR_CODES, { classSections: [SEC_A] });
    expect((after.data as any).classroomQrCodes[0].token).not.toBe(item.token);
  });

  it('sets up a classroom screen that answers without sign-in and stamps its visits', async () => {
    const { gql, schoolId } = await school();
    const created = await gql(CREATE_CLASSROOM_DEVICE, {
      input: {
        school: schoolId,
        label: 'JSS 1 Section A screen',
        type: 'CLASSROOM',
        classSection: SEC_A,
      },
    });
    expect(created.errors).toBeUndefined();
    const device = (created.data as any).createDevice;
    expect(device.key).toMatch(/^[0-9a-f]{32}$/);
    expect(device).toMatchObject({
      type: 'CLASSROOM',
      isActive: true,
      classSection: { id: SEC_A },
    });

    const listed = async () =>
      ((await gql(SCHOOL_DEVICES_FOR_CLASSROOM, { schoolId })).data as any).schoolDevices;
    expect((await listed())[0].lastSeenAt).toBeNull();

    const info = await gql(CLASSROOM_DEVICE_INFO, { deviceKey: device.key }, null);
    expect(info.errors).toBeUndefined();
    expect((info.data as any).classroomDeviceInfo).toEqual({
      deviceId: device.id,
      classLabel: 'JSS 1 Section A',
      schoolName: 'Hill Top School',
      windowSeconds: 30,
    });
    expect(Date.parse((await listed())[0].lastSeenAt)).not.toBeNaN();

    // A stale or foreign token changes nothing for a public read.
    const withBadToken = await gql(CLASSROOM_DEVICE_INFO, { deviceKey: device.key }, 'not-a-token');
    expect(withBadToken.errors).toBeUndefined();

    const unknown = await gql(CLASSROOM_DEVICE_INFO, { deviceKey: 'f'.repeat(32) }, null);
    expect(unknown.errors).toBeUndefined();
    expect((unknown.data as any).classroomDeviceInfo).toBeNull();
  });

  it('refuses a screen without a name or for another school', async () => {
    const { gql, schoolId } = await school();
    const noName = await gql(CREATE_CLASSROOM_DEVICE, {
      input: { school: schoolId, label: '  ', type: 'CLASSROOM', classSection: SEC_A },
    });
    expect(noName.errors?.[0].message).toBe('Give the screen a name.');
    const foreign = await gql(CREATE_CLASSROOM_DEVICE, {
      input: { school: 'f'.repeat(24), label: 'x', type: 'CLASSROOM', classSection: SEC_A },
    });
    expect(codeOf(foreign)).toBe('FORBIDDEN');
    const devices = await gql(SCHOOL_DEVICES_FOR_CLASSROOM, { schoolId: 'f'.repeat(24) });
    expect(codeOf(devices)).toBe('FORBIDDEN');
  });

  it('checks a screen code against the current and the previous step only', async () => {
    const { gql, schoolId } = await school();
    const device = (
      (
        await gql(CREATE_CLASSROOM_DEVICE, {
          input: { school: schoolId, label: 'Screen', type: 'CLASSROOM', classSection: SEC_A },
        })
      ).data as any
    ).createDevice;
    const at = 1_700_000_000_000;
    const step = Math.floor(at / 30_000);
    const codeAt = (n: number) =>
      codeFromMac(createHmac('sha256', device.key).update(String(n)).digest());
    const check = (code: string) =>
      s.client.control('POST', '/classroom-code/check', { deviceId: device.id, code, at });
    expect(await check(codeAt(step))).toEqual({ valid: true });
    expect(await check(codeAt(step).toLowerCase())).toEqual({ valid: true });
    expect(await check(codeAt(step - 1))).toEqual({ valid: true });
    expect(await check(codeAt(step - 2))).toEqual({ valid: false });
    expect(await check(codeAt(step + 1))).toEqual({ valid: false });
    await expect(
      s.client.control('POST', '/classroom-code/check', { deviceId: 'nope', code: 'X' }),
    ).rejects.toThrow(/No classroom screen/);
  });

  it('reads and saves the check-in policy, refusing unknown methods', async () => {
    const { gql, schoolId } = await school();
    const saved = await gql(UPDATE_TEACHER_ATTENDANCE_SETTINGS, {
      input: {
        id: schoolId,
        timezone: 'Africa/Lagos',
        teacherAttendancePolicy: {
          methods: ['QR', 'CLASS_REP'],
          require: 'ALL',
          graceMinutes: 10,
          checkInOpensMinutesBefore: 5,
          requireRepConfirmation: true,
        },
      },
    });
    expect(saved.errors).toBeUndefined();
    const read = await gql(GET_TEACHER_ATTENDANCE_SETTINGS, { id: schoolId });
    expect((read.data as any).school).toMatchObject({
      id: schoolId,
      timezone: 'Africa/Lagos',
      teacherAttendancePolicy: {
        methods: ['QR', 'CLASS_REP'],
        require: 'ALL',
        graceMinutes: 10,
        checkInOpensMinutesBefore: 5,
        requireRepConfirmation: true,
      },
    });
    const bad = await gql(UPDATE_TEACHER_ATTENDANCE_SETTINGS, {
      input: { id: schoolId, teacherAttendancePolicy: { methods: ['FACE'], require: 'ALL' } },
    });
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
    const negative = await gql(UPDATE_TEACHER_ATTENDANCE_SETTINGS, {
      input: { id: schoolId, teacherAttendancePolicy: { methods: [], graceMinutes: -1 } },
    });
    expect(codeOf(negative)).toBe('BAD_USER_INPUT');
  });

  it('computes the same codes as a plain HMAC over the decimal step', () => {
    expect(codeFromMac(Uint8Array.from([0xff, 0xff, 0xff, 0xff]))).toBe('Z141Z3');
    expect(codeFromMac(Uint8Array.from([0, 0, 0, 0x2a]))).toBe('000016');
    const mac = createHmac('sha256', 'k').update('56666666').digest();
    expect(classroomCode('k', 56_666_666)).toBe(codeFromMac(mac));
  });
});
