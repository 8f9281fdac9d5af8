/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';
import { describe, expect, it } from 'vitest';
import {
  CLOSE_HEALTH_REPORT_ACTION,
  GENERATE_SCHOOL_HEALTH_REPORT_PDF,
  HEALTH_REPORT_ACTIONS,
  HEALTH_REPORT_PEOPLE,
  MY_HEALTH_REPORT_ACCESS,
  REOPEN_HEALTH_REPORT_ACTION,
  SAVE_HEALTH_REPORT_ACTION,
} from '../../../web/src/features/analytics/api/healthReportDocuments.js';
import { answerOf, callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { codeOf, useServer } from '../support/harness.js';

const ADA = 'a0000000000000000000000a';
const BO = 'b0000000000000000000000b';
const CY = 'c0000000000000000000000c';

const action = (over: Record<string, unknown>) => ({
  year: 2026,
  month: 4,
  issueKey: 'attendanceRate',
  group: 'ATTENDANCE',
  unit: 'PERCENT',
  title: 'Call the parents of pupils absent three days running',
  detail: 'Attendance fell to 81%.',
  ownerId: ADA,
  ownerName: 'Ada Obi',
  dueAt: '2999-05-20T12:00:00.000Z',
  status: 'OPEN',
  carriedMonths: 0,
  ...over,
});

describe('health report actions', { timeout: 60_000 }, () => {
  const s = useServer();

  /** A school with Ada (no permissions), Bo (VIEW_REPORTS) and Cy (MANAGE_FINANCES). */
  async function school() {
    const seeded = await s.client.seed({
      teachers: [
        { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        {
          id: BO,
          email: 'bo@school.test',
          firstName: 'Bo',
          lastName: 'Ike',
          permissions: ['VIEW_REPORTS'],
        },
      ],
      staff: [
        {
          id: CY,
          email: 'cy@school.test',
          firstName: 'Cy',
          lastName: 'Eze',
          permissions: ['MANAGE_FINANCES'],
        },
      ],
      records: {
        health_report_actions: [
          action({}),
          action({ title: 'Given to Bo', ownerId: BO, ownerName: 'Bo Ike' }),
          action({ title: 'Done already', status: 'DONE', outcome: 'Calls made' }),
          action({ title: 'Late one', dueAt: '2020-01-01T12:00:00.000Z' }),
          action({ title: 'Another month', month: 3, ownerId: BO }),
        ],
        school_health_reports: [
          {
            year: 2026,
            month: 4,
            reportVersion: 2,
            indicators: [{ key: 'a', label: 'Student attendance', unit: 'PERCENT', value: 81 }],
            issues: [
              {
                rank: 1,
                title: 'Attendance is falling',
                suggestedAction: 'Call Adéọlá Ọ̀ṣọ́ about ₦5,000.00 owed',
              },
            ],
          },
        ],
      },
    });
    const call = callerOf(s.client);
    const ids = seeded.records.health_report_actions;
    return {
      admin: call(seeded.school.token),
      ada: call(seeded.teachers[0].token),
      bo: call(seeded.teachers[1].token),
      cy: call(seeded.staff[0].token),
      ids: { adas: ids[0], bos: ids[1], done: ids[2], late: ids[3] },
    };
  }

  it('tells each person what they see and how many open actions they hold', async () => {
    const { admin, ada, bo, cy } = await school();
    const access = async (who: typeof admin) => answerOf(await who(MY_HEALTH_REPORT_ACCESS));
    expect(await access(admin)).toEqual({
      isAdmin: true,
      seesReport: true,
      seesFinance: true,
      myOpenActions: 0,
    });
    // Ada holds the first and the late one; her done action no longer counts.
    expect(await access(ada)).toEqual({
      isAdmin: false,
      seesReport: false,
      seesFinance: false,
      myOpenActions: 2,
    });
    expect(await access(bo)).toMatchObject({ seesReport: true, seesFinance: false });
    expect(await access(cy)).toMatchObject({ seesReport: false, seesFinance: true });
  });

  it("lists a month's actions to the readers of reports, and anyone's own to them", async () => {
    const { admin, ada, bo, cy } = await school();
    const month = { year: 2026, month: 4 };
    const all = answerOf(await admin(HEALTH_REPORT_ACTIONS, month));
    expect(all.map((a: any) => a.title)).toHaveLength(4);
    const late = all.find((a: any) => a.title === 'Late one');
    expect(late).toMatchObject({ overdue: true, canEdit: true, canClose: true, canReopen: false });
    expect(all.find((a: any) => a.title === 'Done already')).toMatchObject({
      overdue: false,
      canEdit: false,
      canClose: false,
      canReopen: true,
    });
    expect(answerOf(await cy(HEALTH_REPORT_ACTIONS, month))).toHaveLength(4);
    const open = answerOf(await bo(HEALTH_REPORT_ACTIONS, { ...month, status: ['OPEN'] }));
    expect(open.map((a: any) => a.title).sort()).toEqual([
      'Call the parents of pupils absent three days running',
      'Given to Bo',
      'Late one',
    ]);
    // A reader who is not the owner may not close or change another's action.
    expect(open.find((a: any) => a.title === 'Late one')).toMatchObject({
      mine: false,
      canClose: false,
      canEdit: false,
    });

    expect(codeOf(await ada(HEALTH_REPORT_ACTIONS, month))).toBe('FORBIDDEN');
    const mine = answerOf(await ada(HEALTH_REPORT_ACTIONS, { mine: true }));
    expect(mine.map((a: any) => a.title).sort()).toEqual([
      'Call the parents of pupils absent three days running',
      'Done already',
      'Late one',
    ]);
    expect(mine.every((a: any) => a.mine && !a.canEdit && !a.canReopen)).toBe(true);
    expect(codeOf(await admin(HEALTH_REPORT_ACTIONS, { year: 2026, month: 13 }))).toBe(
      'BAD_USER_INPUT',
    );
  });

  it('lets an owner close their own action, and only the admin change or reopen it', async () => {
    const { admin, ada, bo, ids } = await school();
    const close = (who: typeof admin, id: string, status: string, outcome?: string) =>
      who(CLOSE_HEALTH_REPORT_ACTION, { id, status, outcome });

    // Dropping needs a reason; marking done does not.
    expect(codeOf(await close(ada, ids.adas, 'DROPPED', '   '))).toBe('BAD_USER_INPUT');
    expect(codeOf(await close(ada, ids.adas, 'CANCELLED'))).toBe('BAD_USER_INPUT');
    expect(codeOf(await close(ada, ids.bos, 'DONE'))).toBe('FORBIDDEN');
    const done = answerOf(await close(ada, ids.adas, 'DONE'));
    expect(done).toMatchObject({
      status: 'DONE',
      outcome: null,
      closedByName: 'Ada Obi',
      canClose: false,
      canReopen: false,
    });
    expect(codeOf(await close(ada, ids.adas, 'DONE'))).toBe('BAD_USER_INPUT');
    expect(codeOf(await ada(REOPEN_HEALTH_REPORT_ACTION, { id: ids.adas }))).toBe('FORBIDDEN');

    const dropped = answerOf(await close(admin, ids.bos, 'DROPPED', '  No longer needed  '));
    expect(dropped).toMatchObject({ status: 'DROPPED', outcome: 'No longer needed' });
    const reopened = answerOf(await admin(REOPEN_HEALTH_REPORT_ACTION, { id: ids.bos }));
    expect(reopened).toMatchObject({ status: 'OPEN', outcome: null, closedAt: null });
    expect(codeOf(await admin(REOPEN_HEALTH_REPORT_ACTION, { id: ids.bos }))).toBe(
      'BAD_USER_INPUT',
    );

    // Changing: the admin only, a real member of staff, a readable date.
    const save = (who: typeof admin, input: Record<string, unknown>) =>
      who(SAVE_HEALTH_REPORT_ACTION, { input });
    expect(codeOf(await save(bo, { id: ids.bos, title: 'Mine now' }))).toBe('FORBIDDEN');
    const changed = answerOf(
      await save(admin, { id: ids.late, title: '  Ring home  ', ownerId: BO }),
    );
    expect(changed).toMatchObject({
      title: 'Ring home',
      ownerId: BO,
      ownerName: 'Bo Ike',
      dueAt: '2020-01-01T12:00:00.000Z',
    });
    const moved = answerOf(await save(admin, { id: ids.late, dueAt: '2999-06-01T12:00:00.000Z' }));
    expect(moved).toMatchObject({ dueAt: '2999-06-01T12:00:00.000Z', overdue: false });
    // An action may be left without an owner until someone is chosen.
    for (const none of [null, '']) {
      await save(admin, { id: ids.late, ownerId: BO });
      const unowned = answerOf(await save(admin, { id: ids.late, title: 'Ring', ownerId: none }));
      expect(unowned).toMatchObject({ title: 'Ring', ownerId: null, ownerName: null });
    }
    const refusals: [Record<string, unknown>, string][] = [
      [{ id: ids.late, title: '   ' }, 'BAD_USER_INPUT'],
      [{ id: ids.late, title: 'x'.repeat(201) }, 'BAD_USER_INPUT'],
      [{ id: ids.late, ownerId: 'f0000000000000000000000f' }, 'BAD_USER_INPUT'],
      [{ id: ids.late, dueAt: 'next week' }, 'BAD_USER_INPUT'],
      [{ id: ids.done, title: 'Closed ones stay' }, 'BAD_USER_INPUT'],
      [{ id: 'f0000000000000000000000f', title: 'Nobody' }, 'NOT_FOUND'],
    ];
    for (const [input, code] of refusals) expect(codeOf(await save(admin, input))).toBe(code);
  });

  it("offers staff to give actions to, to the admin only, and keeps schools' actions apart", async () => {
    const { admin, bo, ids } = await school();
    const people = answerOf(await admin(HEALTH_REPORT_PEOPLE));
    expect(people).toEqual([
      { id: ADA, name: 'Ada Obi' },
      { id: BO, name: 'Bo Ike' },
      { id: CY, name: 'Cy Eze' },
    ]);
    expect(codeOf(await bo(HEALTH_REPORT_PEOPLE))).toBe('FORBIDDEN');

    const vale = await s.client.seed({ school: VALE_SCHOOL });
    const outsider = callerOf(s.client)(vale.school.token);
    expect(answerOf(await outsider(HEALTH_REPORT_ACTIONS, { year: 2026, month: 4 }))).toEqual([]);
    expect(
      codeOf(await outsider(CLOSE_HEALTH_REPORT_ACTION, { id: ids.adas, status: 'DONE' })),
    ).toBe('NOT_FOUND');
    expect(codeOf(await outsider(REOPEN_HEALTH_REPORT_ACTION, { id: ids.done }))).toBe('NOT_FOUND');
  });

  it('makes a small PDF of a kept report for its readers', async () => {
    const { admin, ada, cy } = await school();
    const made = answerOf(await cy(GENERATE_SCHOOL_HEALTH_REPORT_PDF, { year: 2026, month: 4 }));
    expect(made.filename).toBe('school-health-report-2026-04.pdf');
    const bytes = Buffer.from(made.base64, 'base64');
    expect(bytes.subarray(0, 5).toString('latin1')).toBe('%PDF-');
    const doc = await getDocument({ data: new Uint8Array(bytes), isEvalSupported: false }).promise;
    const content = await (await doc.getPage(1)).getTextContent();
    const lines = content.items.flatMap((i) => ('str' in i && i.str.trim() ? [i.str] : []));
    await doc.destroy();
    expect(lines.map((l) => l.normalize('NFC'))).toEqual(
      expect.arrayContaining(
        [
          'School Health Report',
          'Student attendance: 81%',
          '1. Attendance is falling',
          'Action: Call Adéọlá Ọ̀ṣọ́ about ₦5,000.00 owed',
        ].map((l) => l.normalize('NFC')),
      ),
    );
    expect(codeOf(await ada(GENERATE_SCHOOL_HEALTH_REPORT_PDF, { year: 2026, month: 4 }))).toBe(
      'FORBIDDEN',
    );
    expect(codeOf(await admin(GENERATE_SCHOOL_HEALTH_REPORT_PDF, { year: 2026, month: 2 }))).toBe(
      'NOT_FOUND',
    );
  });
});
