/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  ADD_CONTINUITY_CHECKLIST_ITEM,
  ADD_CONTINUITY_NOTE,
  CONTINUITY_CHECKLIST_TEMPLATE,
  CONTINUITY_INCIDENTS,
  MY_CONTINUITY_ACCESS,
  SET_CONTINUITY_CHECKLIST_ITEM,
  SET_CONTINUITY_STATUS,
  START_CONTINUITY_INCIDENT,
  UPDATE_CONTINUITY_INCIDENT,
} from '../../../web/src/features/oversight/api/continuityDocuments.js';
import {
  CONTINUITY_CHECKLIST_ITEMS,
  DELETE_CONTINUITY_CHECKLIST_ITEM,
  SAVE_CONTINUITY_CHECKLIST_ITEM,
} from '../../../web/src/features/settings/api/continuityDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const MANAGER = 'e0000000000000000000001a';
const TEACHER = 'e0000000000000000000001b';
const ON_DUTY = 'e0000000000000000000001c';

describe('School Continuity on the server', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      teachers: [
        {
          id: MANAGER,
          email: 'mina@school.test',
          firstName: 'Mina',
          lastName: 'Ade',
          permissions: ['MANAGE_CONTINUITY'],
        },
        { id: TEACHER, email: 'tom@school.test', firstName: 'Tom', lastName: 'Eze' },
        {
          id: ON_DUTY,
          email: 'duty@school.test',
          firstName: 'Dayo',
          lastName: 'Ola',
          effectivePermissions: ['MANAGE_CONTINUITY'],
        },
      ],
    })) as any;
    const token = (id: string) => seeded.teachers.find((t: any) => t.id === id).token as string;
    const gql = async (
      document: any,
      variables: Record<string, unknown> = {},
      as: string = seeded.school.token,
    ) => s.client.gql(print(document), variables, as);
    const data = async (document: any, variables: Record<string, unknown>, as?: string) => {
      const answer = await gql(document, variables, as);
      expect(answer.errors).toBeUndefined();
      return Object.values(answer.data as any)[0] as any;
    };
    return {
      gql,
      data,
      admin: seeded.school.token as string,
      manager: token(MANAGER),
      teacher: token(TEACHER),
      onDuty: token(ON_DUTY),
    };
  }

  it('grants running incidents to the admin and to MANAGE_CONTINUITY on the own record only', async () => {
    const { data, admin, manager, teacher, onDuty } = await school();
    expect(await data(MY_CONTINUITY_ACCESS, {}, admin)).toEqual({ canManage: true, isAdmin: true });
    expect(await data(MY_CONTINUITY_ACCESS, {}, manager)).toEqual({
      canManage: true,
      isAdmin: false,
    });
    for (const who of [teacher, onDuty])
      expect(await data(MY_CONTINUITY_ACCESS, {}, who)).toEqual({
        canManage: false,
        isAdmin: false,
      });
  });

  it('starts an incident with the checklist of its kinds, and lets every staff member note only', async () => {
    const { gql, data, manager, teacher, onDuty } = await school();
    const started = await data(
      START_CONTINUITY_INCIDENT,
      {
        input: {
          kinds: ['STAFF_SHORTAGE', 'DEVICE'],
          title: '  ',
          note: ' Two teachers off sick ',
          affected: { devices: ['Office PC'] },
        },
      },
      manager,
    );
    expect(started).toMatchObject({
      title: 'Staff shortage, Device problem',
      kindLabels: ['Staff shortage', 'Device problem'],
      status: 'ACTIVE',
      statusLabel: 'Going on',
      startedByName: 'Mina Ade',
      version: 1,
      affected: { devices: ['Office PC'], classSections: [], staff: [] },
    });
    expect(started.checklist).toHaveLength(11);
    expect(started.checklist[0].key).toBe('staff.who_is_away');
    expect(started.openRecoveryItems).toBe(3);
    expect(started.log.map((e: any) => [e.kind, e.text])).toEqual([
      ['STATUS', 'Mina Ade started the incident.'],
      ['NOTE', 'Two teachers off sick'],
    ]);
    expect(started.log[0].receivedAt).toBeTruthy();
    expect(started.log[0].writtenOffline).toBe(false);

    const id = started.id;
    const noted = await data(ADD_CONTINUITY_NOTE, { id, text: 'Gate is fine' }, teacher);
    expect(noted.log.at(-1)).toMatchObject({
      kind: 'NOTE',
      text: 'Gate is fine',
      byName: 'Tom Eze',
    });

    const refused: [string, any, Record<string, unknown>][] = [
      ['start', START_CONTINUITY_INCIDENT, { input: { kinds: ['POWER'] } }],
      ['decision', ADD_CONTINUITY_NOTE, { id, text: 'Send home', kind: 'DECISION' }],
      ['tick', SET_CONTINUITY_CHECKLIST_ITEM, { id, key: 'device.which', done: true }],
      ['item', ADD_CONTINUITY_CHECKLIST_ITEM, { id, label: 'Call IT', phase: 'DURING' }],
      ['status', SET_CONTINUITY_STATUS, { id, status: 'RECOVERING' }],
      ['edit', UPDATE_CONTINUITY_INCIDENT, { id, input: { kinds: ['OTHER'] } }],
    ];
    for (const who of [teacher, onDuty])
      for (const [name, doc, vars] of refused)
        expect([name, codeOf(await gql(doc, vars, who))]).toEqual([name, 'FORBIDDEN']);

    const list = await data(CONTINUITY_INCIDENTS, { limit: 200 }, teacher);
    expect(list.map((i: any) => i.log.length)).toEqual([3]);
  });

  it('ticks, notes, adds items and edits kinds without losing existing items', async () => {
    const { gql, data, admin } = await school();
    const { id } = await data(START_CONTINUITY_INCIDENT, { input: { kinds: ['DEVICE'] } }, admin);

    const ticked = await data(
      SET_CONTINUITY_CHECKLIST_ITEM,
      { id, key: 'device.which', done: true },
      admin,
    );
    const item = ticked.checklist.find((i: any) => i.key === 'device.which');
    expect(item).toMatchObject({ done: true, doneByName: 'Admin', note: null });
    expect(item.doneAt).toBeTruthy();
    expect(item.changedAt).toBe(item.doneAt);

    const noted = await data(
      SET_CONTINUITY_CHECKLIST_ITEM,
      { id, key: 'device.unsent', done: false, note: ' Ask Tom ' },
      admin,
    );
    expect(noted.checklist.find((i: any) => i.key === 'device.unsent')).toMatchObject({
      done: false,
      doneAt: null,
      note: 'Ask Tom',
    });
    expect(codeOf(await gql(SET_CONTINUITY_CHECKLIST_ITEM, { id, key: 'nope', done: true }))).toBe(
      'BAD_USER_INPUT',
    );

    const added = await data(
      ADD_CONTINUITY_CHECKLIST_ITEM,
      { id, label: ' Call IT ', phase: 'RECOVERY' },
      admin,
    );
    expect(added.checklist.at(-1)).toMatchObject({
      label: 'Call IT',
      phase: 'RECOVERY',
      kind: null,
    });
    expect(added.checklist.at(-1).key).toMatch(/^added:/);

    const withOther = await data(
      UPDATE_CONTINUITY_INCIDENT,
      { id, input: { kinds: ['DEVICE', 'OTHER'] } },
      admin,
    );
    expect(withOther.checklist.map((i: any) => i.key).slice(-3)).toEqual([
      'other.decide',
      'other.records',
      'other.enter_records',
    ]);
    expect(withOther.checklist).toHaveLength(9);
    const onlyOther = await data(
      UPDATE_CONTINUITY_INCIDENT,
      { id, input: { kinds: ['OTHER'], title: 'Printer' } },
      admin,
    );
    expect(onlyOther.kinds).toEqual(['OTHER']);
    expect(onlyOther.title).toBe('Printer');
    expect(onlyOther.checklist.filter((i: any) => i.key.startsWith('device.'))).toHaveLength(5);
    expect(onlyOther.checklist.find((i: any) => i.key === 'device.which').done).toBe(true);
    expect(codeOf(await gql(UPDATE_CONTINUITY_INCIDENT, { id, input: { kinds: ['FLOOD'] } }))).toBe(
      'BAD_USER_INPUT',
    );
  });

  it('moves only forward to recovery and closed, and a closed incident takes no more changes', async () => {
    const { gql, data, admin, teacher } = await school();
    const { id } = await data(START_CONTINUITY_INCIDENT, { input: { kinds: ['OTHER'] } }, admin);
    const over = await data(SET_CONTINUITY_STATUS, { id, status: 'RECOVERING' }, admin);
    expect(over).toMatchObject({
      status: 'RECOVERING',
      statusLabel: 'Recovering',
      openRecoveryItems: 1,
    });
    expect(over.log.at(-1).text).toBe('Admin marked the incident over; recovery started.');
    expect(codeOf(await gql(SET_CONTINUITY_STATUS, { id, status: 'RECOVERING' }))).toBe(
      'BAD_USER_INPUT',
    );
    expect(codeOf(await gql(SET_CONTINUITY_STATUS, { id, status: 'ACTIVE' }))).toBe(
      'BAD_USER_INPUT',
    );
    expect(codeOf(await gql(SET_CONTINUITY_STATUS, { id, status: 'CLOSED', summary: ' ' }))).toBe(
      'BAD_USER_INPUT',
    );

    const closed = await data(
      SET_CONTINUITY_STATUS,
      { id, status: 'CLOSED', summary: ' Done ' },
      admin,
    );
    expect(closed).toMatchObject({ status: 'CLOSED', summary: 'Done', closedByName: 'Admin' });
    expect(closed.recoveringAt).toBe(over.recoveringAt);
    for (const [doc, vars] of [
      [ADD_CONTINUITY_NOTE, { id, text: 'late' }],
      [SET_CONTINUITY_CHECKLIST_ITEM, { id, key: 'other.decide', done: true }],
      [SET_CONTINUITY_STATUS, { id, status: 'CLOSED', summary: 'again' }],
    ] as const)
      expect(codeOf(await gql(doc, vars, doc === ADD_CONTINUITY_NOTE ? teacher : admin))).toBe(
        'BAD_USER_INPUT',
      );

    const straight = await data(START_CONTINUITY_INCIDENT, { input: { kinds: ['POWER'] } }, admin);
    const shut = await data(
      SET_CONTINUITY_STATUS,
      { id: straight.id, status: 'CLOSED', summary: 'Ok' },
      admin,
    );
    expect(shut.recoveringAt).toBe(shut.closedAt);
  });

  it('keeps each school to its own incidents and checklist items', async () => {
    const mine = await school();
    const { id } = await mine.data(
      START_CONTINUITY_INCIDENT,
      { input: { kinds: ['POWER'] } },
      mine.admin,
    );
    const other = (await s.client.seed({
      school: { email: 'other@school.test', password: 'otherpass', name: 'Vale School' },
    })) as any;
    const theirs = other.school.token as string;
    expect(codeOf(await mine.gql(ADD_CONTINUITY_NOTE, { id, text: 'hi' }, theirs))).toBe(
      'NOT_FOUND',
    );
    expect(await mine.data(CONTINUITY_INCIDENTS, {}, theirs)).toEqual([]);
    const own = await mine.data(
      SAVE_CONTINUITY_CHECKLIST_ITEM,
      { input: { kind: 'POWER', phase: 'DURING', label: 'Call the fuel supplier' } },
      mine.admin,
    );
    expect(codeOf(await mine.gql(DELETE_CONTINUITY_CHECKLIST_ITEM, { id: own.id }, theirs))).toBe(
      'NOT_FOUND',
    );
    expect(await mine.data(CONTINUITY_CHECKLIST_ITEMS, {}, theirs)).toEqual([]);
  });

  it("adds the school's own items to the template and to new incidents of that kind", async () => {
    const { gql, data, admin, manager } = await school();
    const save = (input: Record<string, unknown>, as = admin) =>
      gql(SAVE_CONTINUITY_CHECKLIST_ITEM, { input }, as);
    expect(codeOf(await save({ kind: 'POWER', phase: 'DURING', label: 'x' }, manager))).toBe(
      'FORBIDDEN',
    );
    for (const bad of [
      { kind: 'FLOOD', phase: 'DURING', label: 'x' },
      { kind: 'POWER', phase: 'LATER', label: 'x' },
      { kind: 'POWER', phase: 'DURING', label: '  ' },
    ])
      expect(codeOf(await save(bad))).toBe('BAD_USER_INPUT');
    const first = await data(
      SAVE_CONTINUITY_CHECKLIST_ITEM,
      { input: { kind: 'POWER', phase: 'DURING', label: 'Fuel' } },
      admin,
    );
    const second = await data(
      SAVE_CONTINUITY_CHECKLIST_ITEM,
      { input: { kind: 'POWER', phase: 'RECOVERY', label: 'Refill' } },
      admin,
    );
    expect([first.order, second.order]).toEqual([0, 1]);
    expect((await data(CONTINUITY_CHECKLIST_ITEMS, {}, admin)).map((i: any) => i.label)).toEqual([
      'Fuel',
      'Refill',
    ]);

    const template = await data(CONTINUITY_CHECKLIST_TEMPLATE, {}, manager);
    expect(template.map((t: any) => [t.kind, t.items.length])).toEqual([
      ['INTERNET', 8],
      ['POWER', 10],
      ['STAFF_SHORTAGE', 6],
      ['DEVICE', 5],
      ['OTHER', 3],
    ]);
    const started = await data(START_CONTINUITY_INCIDENT, { input: { kinds: ['POWER'] } }, manager);
    expect(started.checklist.slice(-2).map((i: any) => [i.label, i.kind])).toEqual([
      ['Fuel', 'POWER'],
      ['Refill', 'POWER'],
    ]);

    expect(await data(DELETE_CONTINUITY_CHECKLIST_ITEM, { id: first.id }, admin)).toBe(true);
    const after = await data(CONTINUITY_CHECKLIST_TEMPLATE, {}, admin);
    expect(after[1].items.map((i: any) => i.label).slice(-1)).toEqual(['Refill']);
    const kept = await data(CONTINUITY_INCIDENTS, {}, admin);
    expect(kept[0].checklist).toHaveLength(10);
  });
});
