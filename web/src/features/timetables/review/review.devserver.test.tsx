// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { print } from 'graphql';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  GET_OR_CREATE_CLASS_TIMETABLE,
  RESOLVE_AVAILABILITY_CONFLICT,
  SAVE_CLASS_TIMETABLE,
  SET_TIMETABLE_STATUS,
  SUBMIT_CLASS_TIMETABLE,
} from '../api/classTimetableDocuments';
import { setSchool } from '@/ui/store';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import type { SqlBridge } from '@test/sqlbridge';
import { AvailabilityConflictQueue } from './AvailabilityConflictQueue';
import { TimetableValidation } from './TimetableValidation';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});
afterEach(() => cleanup());

const JSS = 'c0ffee000000000000000002';
const MATHS = 'c0ffee000000000000000005';
const SECTIONS = ['A', 'B', 'C', 'D', 'E'].map((s, i) => ({
  id: `c0ffee00000000000000010${i}`,
  section: s,
}));

/** JSS 1 with sections A–E, Monday with two periods, and teachers Ben and Dan. */
async function school() {
  const seeded = await suite.server.seed({
    teachers: [
      { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      { email: 'dan@school.test', firstName: 'Dan', lastName: 'Ike' },
    ],
  });
  const p = (timeStart: string, timeEnd: string) => ({ name: '', timeStart, timeEnd, events: [] });
  await suite.server.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      classes: [{ id: JSS, name: 'JSS 1', classNum: 0, category: 'Junior', status: 'ACTIVE' }],
      class_sections: SECTIONS.map((s) => ({ ...s, class: JSS })),
      subjects: [{ id: MATHS, name: 'Mathematics', category: 'CORE' }],
      timetable_constraints: [
        {
          category: 'Junior',
          constraints: [
            { day: 'MONDAY', periods: [p('08:00 AM', '08:40 AM'), p('08:40 AM', '09:20 AM')] },
          ],
        },
      ],
    },
  });
  const [ben, dan] = seeded.teachers;
  return { admin: seeded.school.token, schoolId: seeded.school.id, ben, dan };
}

async function gql(token: string, doc: Parameters<typeof print>[0], variables: object) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query: print(doc), variables }),
  });
  const body = (await res.json()) as { data: Record<string, any>; errors?: unknown[] };
  return body.errors ? null : Object.values(body.data)[0];
}

/** Section's timetable with Mathematics taught by `teacher` in the given Monday periods. */
async function timetable(token: string, section: string, teacher: string, periods: number[]) {
  const made = await gql(token, GET_OR_CREATE_CLASS_TIMETABLE, {
    input: { classSection: section },
  });
  const week = made.constraints.map((d: any) => ({
    day: d.day,
    periods: d.periods.map((p: any) => ({
      ...p,
      events: periods.includes(p.number)
        ? [{ event: '', type: 'lecture', subject: MATHS, teacher }]
        : [],
    })),
  }));
  return gql(token, SAVE_CLASS_TIMETABLE, { input: { id: made.id, constraints: week } });
}

function mount(token: string, schoolId: string, page: ReactNode) {
  const handle = suite.client(token);
  const world = hookWorld({ online: true });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<MemoryRouter>{page}</MemoryRouter>)}
    </ApolloProvider>,
  );
}

const lastInput = async () => {
  const requests = await suite.server.requests('getTimetables');
  return (requests[requests.length - 1].variables as any).input;
};

describe('timetable review', { timeout: 180_000 }, () => {
  it('filters send status and sync state unless ALL, from page 1', async () => {
    const { admin, schoolId, ben } = await school();
    await timetable(admin, SECTIONS[0].id, ben.id, [0]);
    mount(admin, schoolId, <TimetableValidation />);
    await screen.findByRole('article', { name: 'JSS 1 — A' });
    expect(await lastInput()).toMatchObject({ status: 'PENDING', page: 1, limit: 20 });
    expect(await lastInput()).not.toHaveProperty('syncStatus');
    fireEvent.change(screen.getByLabelText('Sync state'), { target: { value: 'CONFLICT' } });
    await screen.findByText('No timetables found');
    expect(await lastInput()).toMatchObject({ status: 'PENDING', syncStatus: 'CONFLICT', page: 1 });
    fireEvent.change(screen.getByLabelText('Status'), { target: { value: 'ALL' } });
    await until(async () => (await lastInput()).status === undefined);
    expect(screen.getByText('No timetables match the current filters.')).toBeTruthy();
  });

  it("approval reports and puts the lessons on the teacher's week", async () => {
    const { admin, schoolId, ben } = await school();
    const made = await timetable(admin, SECTIONS[0].id, ben.id, [0, 1]);
    mount(admin, schoolId, <TimetableValidation />);
    const card = await screen.findByRole('article', { name: 'JSS 1 — A' });
    fireEvent.click(within(card).getByRole('button', { name: 'Approve' }));
    fireEvent.click(within(card).getByRole('button', { name: 'Confirm approval' }));
    await screen.findByText(
      "JSS 1 — A timetable approved. The lessons are now on each teacher's schedule.",
    );
    const { records } = await suite.server.control<{ records: any[] }>(
      'GET',
      `/records?store=teacher_availability&school=${schoolId}`,
    );
    const bens = records.find((r) => r.teacher === ben.id);
    expect(bens.fixedSchedules.map((l: any) => [l.day, l.period, l.sourceTimetable])).toEqual([
      ['MONDAY', 0, made.id],
      ['MONDAY', 1, made.id],
    ]);
  });

  it('approving all pending counts the approved, the blocked and the failed', async () => {
    const { admin, schoolId, ben, dan } = await school();
    // E is approved with Ben in period 0; D wants him there too.
    const e = await timetable(admin, SECTIONS[4].id, ben.id, [0]);
    await gql(admin, SET_TIMETABLE_STATUS, { id: e.id, status: 'APPROVED' });
    // Newest first: C, B, A and D are approved in that order.
    await timetable(admin, SECTIONS[3].id, ben.id, [0]);
    await timetable(admin, SECTIONS[0].id, dan.id, [0]);
    await timetable(admin, SECTIONS[1].id, dan.id, [1]);
    await timetable(admin, SECTIONS[2].id, ben.id, [1]);
    mount(admin, schoolId, <TimetableValidation />);
    const all = await screen.findByRole('button', { name: 'Approve all pending (4)' });
    // The first approval sent fails.
    await suite.server.control('POST', '/fail', {
      operation: 'SetTimetableStatus',
      code: 'INTERNAL_SERVER_ERROR',
    });
    fireEvent.click(all);
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toBe(
      "Some timetables weren't approved2 approved, 1 blocked by teacher clashes, 1 failed.",
    );
    expect(within(alert).getByText("Some timetables weren't approved")).toBeTruthy();
  });
});

describe('the conflict queue', { timeout: 180_000 }, () => {
  it('hides a resolved slot at once and sends the loser back to pending', async () => {
    const { admin, schoolId, ben } = await school();
    const a = await timetable(admin, SECTIONS[0].id, ben.id, [0, 1]);
    await gql(admin, SET_TIMETABLE_STATUS, { id: a.id, status: 'APPROVED' });
    const b = await timetable(admin, SECTIONS[1].id, ben.id, [0, 1]);
    await gql(admin, SUBMIT_CLASS_TIMETABLE, { id: b.id });
    mount(admin, schoolId, <AvailabilityConflictQueue />);
    await screen.findByText('2 unresolved');
    const monday0 = screen.getByRole('article', { name: 'Monday period 0' });
    expect(within(monday0).getByText('💡 Existing booking is already APPROVED.')).toBeTruthy();
    // The queue's refetch after the resolution never answers: the slot still goes.
    await suite.server.control('POST', '/fail', {
      operation: 'GetAvailabilityConflicts',
      hang: true,
    });
    const keep = within(monday0).getAllByRole('button', { name: 'Keep this one' });
    fireEvent.click(keep[1]);
    await screen.findByText('1 unresolved');
    expect(screen.queryByRole('article', { name: 'Monday period 0' })).toBeNull();
    const { records } = await suite.server.control<{ records: any[] }>(
      'GET',
      `/records?store=timetables&school=${schoolId}`,
    );
    expect(records.find((r) => r.id === a.id).status).toBe('PENDING');
  });
  it("shows the server's refusal of a clash another admin has already settled", async () => {
    const { admin, schoolId, ben } = await school();
    const a = await timetable(admin, SECTIONS[0].id, ben.id, [0, 1]);
    await gql(admin, SET_TIMETABLE_STATUS, { id: a.id, status: 'APPROVED' });
    const b = await timetable(admin, SECTIONS[1].id, ben.id, [0, 1]);
    await gql(admin, SUBMIT_CLASS_TIMETABLE, { id: b.id });
    mount(admin, schoolId, <AvailabilityConflictQueue />);
    await screen.findByText('2 unresolved');
    // Settled elsewhere after this page read the queue.
    const settled = await gql(admin, RESOLVE_AVAILABILITY_CONFLICT, {
      teacherId: ben.id,
      day: 'MONDAY',
      period: 0,
      winningTimetableId: a.id,
    });
    expect(settled?.winningTimetableId).toBe(a.id);
    const monday0 = screen.getByRole('article', { name: 'Monday period 0' });
    fireEvent.click(within(monday0).getAllByRole('button', { name: 'Keep this one' })[1]);
    await screen.findByText('This clash is no longer in the queue.');
    const { records } = await suite.server.control<{ records: any[] }>(
      'GET',
      `/records?store=timetables&school=${schoolId}`,
    );
    // The other admin's choice stands: the page's click changed nothing.
    expect(records.find((r) => r.id === a.id).status).toBe('APPROVED');
  });
});
