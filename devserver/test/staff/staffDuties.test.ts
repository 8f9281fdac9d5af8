/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startServer, type RunningServer } from '../../src/server.js';
import * as docs from '../../../web/src/features/staff/api/staffDutyDocuments.js';
import { MY_STAFF_PERMISSIONS } from '../../../web/src/sync/operations/accountDocuments.js';
import { Client } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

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

/** Puts the server's clock on a Wednesday, so the weekdays of the tests are in its week. */
async function onWednesday(): Promise<string> {
  const now = new Date();
  const shift = (3 - now.getUTCDay() + 7) % 7;
  const wed = new Date(now.getTime() + shift * 86_400_000);
  await client.control('POST', '/clock', { dateSkewMs: wed.getTime() - Date.now() });
  return wed.toISOString().slice(0, 10);
}

async function school() {
  return client.seed({
    teachers: [
      {
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        permissions: ['VIEW_REPORTS'],
      },
    ],
    staff: [
      { email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Security Guard' },
    ],
  });
}

const NO_PROOF = { location: false, postCode: false, photo: false, supervisorSignOff: false };

describe('single duties', () => {
  it('assigns, lists to the admin and the owner, reports, signs off and feeds the pull', async () => {
    const seed = await school();
    const [ada] = seed.teachers;
    const [sam] = seed.staff;
    const created = await run(
      'CREATE_STAFF_DUTY',
      {
        input: {
          staff: sam.id,
          title: 'Gate duty',
          dutyType: 'SECURITY',
          location: 'Main Gate',
          school: seed.school.id,
          date: '2026-05-04T00:00:00.000Z',
          startTime: '07:00',
          endTime: '08:00',
          supervisor: ada.id,
          proof: { ...NO_PROOF, supervisorSignOff: true },
        },
      },
      seed.school.token,
    );
    const duty = (created.data as any).createStaffDuty;
    expect(duty).toMatchObject({
      status: 'SCHEDULED',
      assignment: null,
      staff: { id: sam.id, firstName: 'Sam' },
      supervisor: { id: ada.id, lastName: 'Obi' },
      proof: { supervisorSignOff: true, location: false },
    });
    const mine = await run(
      'GET_STAFF_DUTIES',
      { input: { limit: 100, page: 1, sortOrder: 'DESC' } },
      sam.token,
    );
    expect((mine.data as any).staffDuties.items.map((d: any) => d.id)).toEqual([duty.id]);
    const hers = await run('GET_STAFF_DUTIES', { input: { limit: 100 } }, ada.token);
    expect((hers.data as any).staffDuties.items).toEqual([]);

    const notMine = await run(
      'SUBMIT_STAFF_DUTY_REPORT',
      { input: { id: duty.id, report: '', status: 'COMPLETED' } },
      ada.token,
    );
    expect(notMine.errors?.[0].message).toBe('This duty is not yours.');
    const done = await run(
      'SUBMIT_STAFF_DUTY_REPORT',
      { input: { id: duty.id, report: 'All quiet', status: 'COMPLETED' } },
      sam.token,
    );
    expect((done.data as any).submitStaffDutyReport).toMatchObject({
      status: 'COMPLETED',
      report: 'All quiet',
    });
    const waiting = await run('GET_DUTIES_TO_REVIEW', {}, seed.school.token);
    expect((waiting.data as any).dutiesToReview.map((d: any) => d.id)).toEqual([duty.id]);

    const blank = await run(
      'REVIEW_STAFF_DUTY',
      { id: duty.id, verdict: 'DISPUTED', note: '  ' },
      seed.school.token,
    );
    expect(blank.errors?.[0].message).toBe('Say why the duty is disputed.');
    const ok = await run(
      'REVIEW_STAFF_DUTY',
      { id: duty.id, verdict: 'VERIFIED' },
      seed.school.token,
    );
    expect((ok.data as any).reviewStaffDuty.review).toMatchObject({
      verdict: 'VERIFIED',
      note: null,
    });
    expect(
      ((await run('GET_DUTIES_TO_REVIEW', {}, seed.school.token)).data as any).dutiesToReview,
    ).toEqual([]);

    const cancel = await run('CANCEL_STAFF_DUTY', { id: duty.id }, seed.school.token);
    expect(cancel.errors?.[0].message).toBe('Only an open duty can be cancelled.');

    const { items } = await pullAll(client, 'GetAdminStaffDutyChanges', seed.school.token, {
      id: seed.school.id,
      type: 'admin',
    });
    expect(items).toEqual([
      expect.objectContaining({ id: duty.id, staff: sam.id, reviewVerdict: 'VERIFIED' }),
    ]);
  });

  it.each([
    ['no title', { title: ' ' }, 'Give the duty a title.'],
    [
      'sign-off without a supervisor',
      { proof: { ...NO_PROOF, supervisorSignOff: true } },
      'Choose a supervisor to sign it off.',
    ],
    [
      'the person supervising themself',
      { supervisor: 'SELF' },
      'The supervisor must be someone else.',
    ],
    ['no date', { date: null }, 'Choose the date of the duty.'],
    ['an unknown type', { dutyType: 'PARTY' }, 'Choose a duty type.'],
  ])('refuses a duty with %s', async (_case, change, message) => {
    const seed = await school();
    const sam = seed.staff[0].id;
    const input: Record<string, unknown> = {
      staff: sam,
      title: 'Gate',
      date: '2026-05-04',
      proof: NO_PROOF,
      ...change,
    };
    if (input.supervisor === 'SELF') input.supervisor = sam;
    const answer = await run('CREATE_STAFF_DUTY', { input }, seed.school.token);
    expect(answer.errors?.[0].message).toBe(message);
  });

  it('keeps one post code per duty and refuses one to a duty without it', async () => {
    const seed = await school();
    const make = async (postCode: boolean) =>
      (
        (
          await run(
            'CREATE_STAFF_DUTY',
            {
              input: {
                staff: seed.staff[0].id,
                title: 'Gate',
                location: 'Main Gate',
                date: '2026-05-04',
                proof: { ...NO_PROOF, postCode },
              },
            },
            seed.school.token,
          )
        ).data as any
      ).createStaffDuty.id;
    const id = await make(true);
    const first = ((await run('GET_DUTY_POST_CODE', { owner: id }, seed.school.token)).data as any)
      .dutyPostCode;
    expect(first).toMatchObject({ ownerId: id, title: 'Gate', location: 'Main Gate' });
    const second = ((await run('GET_DUTY_POST_CODE', { owner: id }, seed.school.token)).data as any)
      .dutyPostCode;
    expect(second.token).toBe(first.token);
    const without = await run(
      'GET_DUTY_POST_CODE',
      { owner: await make(false) },
      seed.school.token,
    );
    expect(without.errors?.[0].message).toBe('This duty does not use a post code.');
  });
});

describe('weekly duties', () => {
  it('make the duties of their weekdays and grant permissions on the days they run, until stopped', async () => {
    const wednesday = await onWednesday();
    const seed = await school();
    const [sam] = seed.staff;
    const base = {
      staff: sam.id,
      title: 'Gate duty',
      startTime: '07:00',
      endTime: '08:00',
      startDate: wednesday,
      endDate: wednesday,
      proof: { ...NO_PROOF, postCode: true },
    };
    const refused = await run(
      'CREATE_DUTY_ASSIGNMENT',
      { input: { ...base, weekdays: ['WEDNESDAY'], permissions: ['VIEW_AUDIT_LEDGER'] } },
      seed.school.token,
    );
    expect(refused.errors?.[0].message).toBe('A duty cannot grant VIEW_AUDIT_LEDGER.');
    const noDays = await run(
      'CREATE_DUTY_ASSIGNMENT',
      { input: { ...base, weekdays: [] } },
      seed.school.token,
    );
    expect(noDays.errors?.[0].message).toBe('Choose the weekdays, Monday to Friday.');

    const made = await run(
      'CREATE_DUTY_ASSIGNMENT',
      { input: { ...base, weekdays: ['WEDNESDAY', 'MONDAY'], permissions: ['MANAGE_SECURITY'] } },
      seed.school.token,
    );
    const rota = (made.data as any).createDutyAssignment;
    expect(rota).toMatchObject({
      isActive: true,
      weekdays: ['MONDAY', 'WEDNESDAY'],
      permissions: ['MANAGE_SECURITY'],
    });
    // Kept in a store of its own: the hostel's duty rosters, which every administrator's
    // computer pulls and which need a ward and a day, stay rosters.
    const auth = { id: seed.school.id, type: 'admin' };
    const rosters = await pullAll(client, 'GetDutyRosterChanges', seed.school.token, auth);
    expect(rosters.items).toEqual([]);
    const ofDays = await pullAll(client, 'GetAdminStaffDutyChanges', seed.school.token, auth);
    expect(ofDays.items.map((d) => d.assignment?.id ?? d.assignment)).toEqual([rota.id]);
    const duties = ((await run('GET_STAFF_DUTIES', { input: {} }, sam.token)).data as any)
      .staffDuties.items;
    expect(duties.map((d: any) => [d.date.slice(0, 10), d.assignment?.id])).toEqual([
      [wednesday, rota.id],
    ]);
    const derived = await run('GET_DUTY_POST_CODE', { owner: duties[0].id }, seed.school.token);
    expect(derived.errors?.[0].message).toBe("This duty's code belongs to its weekly duty.");

    const perms = async (token: string) =>
      ((await client.gql(print(MY_STAFF_PERMISSIONS), {}, token)).data as any).myStaffPermissions;
    expect(await perms(sam.token)).toEqual(['MANAGE_SECURITY']);
    expect(await perms(seed.teachers[0].token)).toEqual(['VIEW_REPORTS']);
    await run(
      'UPDATE_DUTY_ASSIGNMENT',
      { input: { id: rota.id, isActive: false } },
      seed.school.token,
    );
    expect(await perms(sam.token)).toEqual([]);
    await run(
      'UPDATE_DUTY_ASSIGNMENT',
      { input: { id: rota.id, isActive: true } },
      seed.school.token,
    );
    expect(await perms(sam.token)).toEqual(['MANAGE_SECURITY']);
    // The next day is outside the assignment's dates.
    await client.control('POST', '/clock', {
      dateSkewMs: Date.parse(`${wednesday}T12:00:00Z`) + 86_400_000 - Date.now(),
    });
    expect(await perms(sam.token)).toEqual([]);
  });
});
