/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  MY_PARENT_SIGNALS_ACCESS,
  PARENT_SIGNALS,
  SEND_PARENT_FOLLOW_UP,
} from '../../../web/src/sync/operations/parentSignalDocuments.js';
import { PARENT_SIGNALS_LIST } from '../../../web/src/features/community/api/parentSignalDocuments.js';
import * as ratings from '../../../web/src/features/reports/api/personalDevelopmentDocuments.js';
import { GET_TERMINAL_REPORT } from '../../../web/src/features/reports/api/terminalReportDocuments.js';
import { useServer } from '../support/harness.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const OTHER_SEC = 'a0000000000000000000000b';
const TERM = 'd0000000000000000000000a';
const TEACHER = 'e0000000000000000000000a';
const OTHER_TEACHER = 'e0000000000000000000000b';
const EFE = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const BOLA = 'b0000000000000000000000c';
const TEST = '90000000000000000000000a';
const R_EFE = '10000000000000000000000a';
const R_MUSA = '10000000000000000000000b';
const R_BOLA = '10000000000000000000000c';
const ANNOUNCEMENT = '20000000000000000000000a';
const MUM = '30000000000000000000000a';
const DAD = '30000000000000000000000b';
const AUNT = '30000000000000000000000c';

const report = (id: string, student: string, section: string, status = 'SUBMITTED') => ({
  id,
  student,
  class: section,
  term: TERM,
  status,
  reviewedAt: status === 'REVIEWED' ? '2026-12-12T09:00:00.000Z' : null,
  attendance: { attendance: 60, daysPresent: 50, daysAbsent: 10, totalDays: 60 },
});

const link = (parent: string, student: string) => ({ parent, student, status: 'VERIFIED' });

describe('personal development ratings and parents’ read signals', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      school: { email: 'head@school.test' },
      teachers: [
        { id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC },
        {
          id: OTHER_TEACHER,
          email: 'tunde@school.test',
          firstName: 'Tunde',
          lastName: 'Ade',
          class: OTHER_SEC,
        },
      ],
      staff: [{ email: 'desk@school.test', firstName: 'Sade', lastName: 'Ali' }],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC, OTHER_SEC] }],
        class_sections: [
          { id: SEC, class: CLASS, section: 'A', classTeacher: TEACHER, students: [EFE, MUSA] },
          { id: OTHER_SEC, class: CLASS, section: 'B', classTeacher: OTHER_TEACHER },
        ],
        terms: [{ id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11' }],
        cass: [{ id: TEST, name: 'Test', percentage: 30, term: TERM }],
        students: [
          {
            id: EFE,
            firstName: 'Efe',
            lastName: 'Okon',
            studentId: 'hts/001',
            sex: 'female',
            class: SEC,
          },
          {
            id: MUSA,
            firstName: 'Musa',
            lastName: 'Bello',
            studentId: 'hts/002',
            sex: 'male',
            class: SEC,
          },
          { id: BOLA, firstName: 'Bola', lastName: 'Ojo', studentId: 'hts/003', class: OTHER_SEC },
        ],
        terminal_reports: [
          report(R_EFE, EFE, SEC, 'REVIEWED'),
          report(R_MUSA, MUSA, SEC),
          report(R_BOLA, BOLA, OTHER_SEC),
        ],
        parents: [
          {
            id: MUM,
            name: 'Grace Okon',
            email: 'grace@home.test',
            channels: [{ channel: 'SMS', status: 'DELIVERED' }],
          },
          { id: DAD, name: 'Ben Okon', email: 'ben@home.test' },
          { id: AUNT, name: 'Amina Bello', email: 'amina@home.test' },
        ],
        parent_student_links: [link(MUM, EFE), link(DAD, EFE), link(AUNT, MUSA)],
        announcements: [{ id: ANNOUNCEMENT, title: 'Early closing', message: 'Friday at noon' }],
      },
    });
    const admin = seeded.school.token;
    const [teacher, otherTeacher] = seeded.teachers.map((t: any) => t.token);
    const staff = seeded.staff[0];
    const gql = async (d: DocumentNode, variables: Record<string, unknown>, token = admin) =>
      s.client.gql(print(d), variables, token);
    const stored = async (id: string) =>
      ((await s.client.control('GET', '/records?store=terminal_reports')).records as any[]).find(
        (r) => r.id === id,
      );
    return { admin, teacher, otherTeacher, staff, schoolId: seeded.school.id, gql, stored };
  }

  it('lists a class’s reports of a term to its class teacher and saves several in one call', async () => {
    const { gql, teacher, otherTeacher, stored } = await school();
    const listed = await gql(
      ratings.CLASS_TERMINAL_REPORTS,
      {
        input: { class: SEC, term: TERM, limit: 500 },
      },
      teacher,
    );
    const items = (listed.data as any).terminalReports.items;
    expect(items.map((r: any) => [r.id, r.student.sex]).sort()).toEqual([
      [R_EFE, 'female'],
      [R_MUSA, 'male'],
    ]);

    const saved = await gql(
      ratings.MODIFY_TERMINAL_REPORTS,
      {
        input: {
          reports: [
            {
              id: R_EFE,
              affectiveAreas: { neatness: 3, honesty: 5 },
              extracurricularActivities: { artProjects: 'participated' },
              remarks: { behavioralNote: '  Kind to others.  ' },
            },
            { id: R_MUSA, affectiveAreas: { neatness: 3 }, attendance: { daysPresent: 58 } },
          ],
        },
      },
      teacher,
    );
    expect(saved.errors).toBeUndefined();
    expect(
      (saved.data as any).modifyTerminalReports.map((r: any) => r.affectiveAreas.neatness),
    ).toEqual([3, 3]);
    expect(await stored(R_EFE)).toMatchObject({
      affectiveAreas: { neatness: 3, honesty: 5 },
      extracurricularActivities: { artProjects: 'participated' },
      remarks: { behavioralNote: 'Kind to others.' },
      attendance: { attendance: 60, daysPresent: 50 },
    });
    expect((await stored(R_MUSA)).attendance).toMatchObject({ attendance: 60, daysPresent: 58 });

    // Another class's teacher reaches neither this class's list nor its reports.
    const foreign = await gql(
      ratings.MODIFY_TERMINAL_REPORTS,
      { input: { reports: [{ id: R_EFE, affectiveAreas: { neatness: 1 } }] } },
      otherTeacher,
    );
    expect(foreign.errors?.[0].message).toBeTruthy();
    expect((await stored(R_EFE)).affectiveAreas.neatness).toBe(3);
  });

  it.each([
    ['a rating above 5', { affectiveAreas: { neatness: 6 } }, 'whole number from 1 to 5'],
    ['an unknown trait', { cognitiveSkills: { juggling: 3 } }, 'no trait "juggling"'],
    ['an option not offered', { extracurricularActivities: { clubInvolvement: 'maybe' } }, 'Club'],
    ['more days present than the total', { attendance: { daysPresent: 61 } }, 'Days present'],
    ['a negative count', { attendance: { daysAbsent: -1 } }, '0 or more'],
  ])('refuses %s and saves none of the batch', async (_name, change, message) => {
    const { gql, teacher, stored } = await school();
    const answer = await gql(
      ratings.MODIFY_TERMINAL_REPORTS,
      {
        input: {
          reports: [
            { id: R_MUSA, affectiveAreas: { honesty: 4 } },
            { id: R_EFE, ...change },
          ],
        },
      },
      teacher,
    );
    expect(answer.errors?.[0].message).toContain(message);
    expect((await stored(R_MUSA)).affectiveAreas ?? null).toBeNull();
  });

  it('gives the report card the student’s details, the class’s size and the term’s CASS', async () => {
    const { gql } = await school();
    const answer = await gql(GET_TERMINAL_REPORT, { input: { id: R_EFE } });
    expect((answer.data as any).terminalReport).toMatchObject({
      student: { id: EFE, sex: 'female' },
      class: { id: SEC, section: 'A', noOfStudents: 2, class: { name: 'JSS 1' } },
      term: { id: TERM, cass: [{ id: TEST, name: 'Test', percentage: 30 }] },
    });
  });

  it('opens the signals to administrators and to staff the school admits', async () => {
    const { gql, admin, teacher, staff, schoolId } = await school();
    const access = async (token: string) =>
      ((await gql(MY_PARENT_SIGNALS_ACCESS, {}, token)).data as any).myParentSignalsAccess;
    expect(await access(admin)).toEqual({ enabled: true, seesAll: true });
    expect(await access(teacher)).toEqual({ enabled: false, seesAll: false });
    const refused = await gql(PARENT_SIGNALS, { kind: 'TERMINAL_REPORT', id: R_EFE }, teacher);
    expect(refused.errors?.[0].extensions.code).toBe('FORBIDDEN');
    await s.client.control('POST', '/parent-signals/access', { schoolId, userId: staff.id });
    expect(await access(staff.token)).toEqual({ enabled: true, seesAll: false });
  });

  it('counts who a published report reached, opened and acknowledged, and limits follow-ups to two a day', async () => {
    const { gql } = await school();
    const read = async () =>
      ((await gql(PARENT_SIGNALS, { kind: 'TERMINAL_REPORT', id: R_EFE })).data as any)
        .parentSignals;
    const first = await read();
    expect(first).toMatchObject({
      title: 'Efe Okon · First Term',
      parents: 2,
      reached: 1,
      opened: 0,
      acknowledged: 0,
      noRoute: 1,
      byClass: [{ label: 'JSS 1 A', parents: 2, reached: 1, noRoute: 1 }],
      canFollowUp: true,
    });
    expect(
      first.rows.map((r: any) => [r.parentName, r.children, r.channels.map((c: any) => c.text)]),
    ).toEqual([
      ['Ben Okon', ['Efe Okon'], []],
      ['Grace Okon', ['Efe Okon'], ['SMS delivered']],
    ]);

    // The parents' app: Grace opens it, Ben acknowledges it (which also opens it).
    const mark = (parentId: string, what: Record<string, boolean>) =>
      s.client.control('POST', '/parent-signal', {
        kind: 'TERMINAL_REPORT',
        itemId: R_EFE,
        parentId,
        ...what,
      });
    await mark(MUM, { opened: true });
    await mark(DAD, { acknowledged: true });
    await expect(mark(AUNT, { opened: true })).rejects.toThrow();
    expect(await read()).toMatchObject({ opened: 2, acknowledged: 1 });

    const send = (message: string) =>
      gql(SEND_PARENT_FOLLOW_UP, {
        kind: 'TERMINAL_REPORT',
        id: R_EFE,
        audience: 'NOT_ACKNOWLEDGED',
        message,
      });
    expect((await send('  Hi!  ')).errors?.[0].message).toContain('at least 5');
    expect(((await send('Please confirm the report.')).data as any).sendParentFollowUp).toEqual({
      sent: 1,
    });
    await send('Please confirm the report again.');
    const third = await send('A third reminder today.');
    expect(third.errors?.[0].message).toBe(
      'At most two follow-ups a day can be sent about one item.',
    );
    const after = await read();
    expect(after.canFollowUp).toBe(false);
    expect(after.rows.map((r: any) => [r.parentName, r.remindersSent])).toEqual([
      ['Ben Okon', 0],
      ['Grace Okon', 2],
    ]);
  });

  it('lists published reports and announcements, never an unpublished report or another school’s', async () => {
    const { gql } = await school();
    const list = ((await gql(PARENT_SIGNALS_LIST, {})).data as any).parentSignalsList;
    expect(list.map((i: any) => [i.kind, i.itemId, i.parents]).sort()).toEqual([
      ['ANNOUNCEMENT', ANNOUNCEMENT, 3],
      ['TERMINAL_REPORT', R_EFE, 2],
    ]);
    const unpublished = await gql(PARENT_SIGNALS, { kind: 'TERMINAL_REPORT', id: R_MUSA });
    expect(unpublished.errors?.[0].extensions.code).toBe('NOT_FOUND');
    const other: any = await s.client.seed({ school: { email: 'other@school.test' } });
    const foreign = await gql(
      PARENT_SIGNALS,
      { kind: 'TERMINAL_REPORT', id: R_EFE },
      other.school.token,
    );
    expect(foreign.errors?.[0].extensions.code).toBe('NOT_FOUND');
  });

  // Two follow-ups late on a school day, then another look an hour or two on: in Auckland that
  // is already the next day (UTC's is still the same), in Los Angeles still the same day (UTC's
  // is already the next).
  it.each([
    ['Pacific/Auckland', '2026-03-04T10:00:00Z', '2026-03-04T11:30:00Z', true],
    ['America/Los_Angeles', '2026-03-04T23:00:00Z', '2026-03-05T01:00:00Z', false],
  ])(
    'in %s, two follow-ups sent at %s leave more to send at %s: %s',
    async (zone, sentAt, readAt, more) => {
      const { gql, schoolId } = await school();
      await schoolZone(s.client, schoolId, zone);
      await clockAt(s.client, sentAt);
      for (const message of ['Please confirm the report.', 'Please confirm the report again.']) {
        const sent = await gql(SEND_PARENT_FOLLOW_UP, {
          kind: 'TERMINAL_REPORT',
          id: R_EFE,
          audience: 'NOT_ACKNOWLEDGED',
          message,
        });
        expect(sent.errors).toBeUndefined();
      }
      await clockAt(s.client, readAt);
      const read = await gql(PARENT_SIGNALS, { kind: 'TERMINAL_REPORT', id: R_EFE });
      expect((read.data as any).parentSignals.canFollowUp).toBe(more);
    },
  );
});
