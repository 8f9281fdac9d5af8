/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as D from '../../../web/src/features/facilities/api/assetDocuments.js';
import { CALENDAR_ENTRY } from '../support/fixtures.js';
import { codeOf, useServer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const HALL = 'fa0000000000000000000001';
const TIMETABLE_TEACHER = 'a10000000000000000000001';

describe('school assets', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      teachers: [
        {
          email: 'lab@school.test',
          firstName: 'Lara',
          lastName: 'Bello',
          permissions: ['MANAGE_LABORATORY'],
        },
        { email: 'plain@school.test', firstName: 'Pat', lastName: 'Ade' },
      ],
      staff: [
        {
          email: 'sam@school.test',
          firstName: 'Sam',
          lastName: 'Ude',
          role: 'Caretaker',
          permissions: ['GENERAL_SUPPORT'],
        },
      ],
      records: {
        facilities: [
          {
            id: HALL,
            name: 'Main Hall',
            status: 'AVAILABLE',
            isAvailable: true,
            fixedBookings: [
              { day: 'MONDAY', period: 1, teacher: TIMETABLE_TEACHER, type: 'LESSON' },
            ],
          },
        ],
        events: [
          {
            ...CALENDAR_ENTRY,
            title: 'Prize day',
            startDate: '2025-03-02T00:00:00.000Z',
            facility: HALL,
          },
          {
            ...CALENDAR_ENTRY,
            title: 'Open day',
            startDate: '2025-02-01T00:00:00.000Z',
            facility: HALL,
          },
          { ...CALENDAR_ENTRY, title: 'Elsewhere', startDate: '2025-01-01T00:00:00.000Z' },
        ],
      },
    })) as any;
    const admin = seeded.school.token as string;
    const [lab, plain] = seeded.teachers.map((t: any) => t.token as string);
    const support = seeded.staff[0].token as string;
    const gql = (doc: DocumentNode, variables: Record<string, unknown>, as = admin) =>
      s.client.gql(print(doc), variables, as);
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>, as = admin) => {
      const answer = await gql(doc, variables, as);
      expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
      return Object.values(answer.data as any)[0] as any;
    };
    const pulled = async (operation: string) =>
      (await pullAll(s.client, operation, admin, { id: seeded.school.id, type: 'admin' })).items;
    return {
      gql,
      ok,
      pulled,
      admin,
      lab,
      plain,
      support,
      schoolId: seeded.school.id as string,
      staffId: seeded.staff[0].id as string,
    };
  }

  it('creates and edits facilities, one of each name, and tells the pull', async () => {
    const { ok, gql, pulled, plain, schoolId } = await school();
    const made = await ok(D.CREATE_FACILITY, {
      input: {
        school: schoolId,
        name: '  Science Lab ',
        capacity: 30,
        features: ['AC', 'AC', ' Projector '],
        status: 'OPERATIONAL',
      },
    });
    expect(made).toMatchObject({
      name: 'Science Lab',
      capacity: 30,
      features: ['AC', 'Projector'],
      status: 'OPERATIONAL',
      isAvailable: true,
      shared: false,
      images: [],
    });
    const refusals: [Record<string, unknown>, string][] = [
      [{ name: 'main hall' }, 'There is already a facility called "main hall".'],
      [{ name: '   ' }, 'Facility name is required.'],
      [{ name: 'Court', status: 'BROKEN' }, 'The status must be one of'],
      [{ name: 'Court', capacity: -1 }, 'The capacity must be a whole number from 0.'],
    ];
    for (const [input, message] of refusals) {
      const answer = await gql(D.CREATE_FACILITY, { input });
      expect(codeOf(answer)).toBe('BAD_USER_INPUT');
      expect(answer.errors![0].message).toContain(message);
    }
    expect(codeOf(await gql(D.CREATE_FACILITY, { input: { name: 'X' } }, plain))).toBe('FORBIDDEN');

    const closed = await ok(D.UPDATE_FACILITY_PROFILE, {
      input: { id: made.id, status: 'CLOSE', isAvailable: false },
    });
    // Fields left out are not changed.
    expect(closed).toMatchObject({
      name: 'Science Lab',
      capacity: 30,
      status: 'CLOSE',
      isAvailable: false,
    });
    const renamed = await gql(D.UPDATE_FACILITY_PROFILE, {
      input: { id: made.id, name: 'Main Hall' },
    });
    expect(codeOf(renamed)).toBe('BAD_USER_INPUT');

    const facilities = await pulled('GetFacilityChanges');
    expect(facilities.find((f: any) => f.id === made.id)).toMatchObject({ status: 'CLOSE' });
  });

  it('reads a facility with its event bookings, earliest first, and its fixed bookings', async () => {
    const { ok } = await school();
    const hall = await ok(D.GET_FACILITY_DETAIL, { id: HALL });
    expect(hall.bookings.map((b: any) => b.title)).toEqual(['Open day', 'Prize day']);
    expect(hall.fixedBookings).toEqual([
      expect.objectContaining({ day: 'MONDAY', period: 1, type: 'LESSON' }),
    ]);
    expect(await ok(D.GET_FACILITY_DETAIL, { id: 'fa00000000000000000000ff' })).toBeNull();
  });

  it('keeps equipment and its units, the unit availability following its status', async () => {
    const { ok, gql, pulled } = await school();
    const item = await ok(D.CREATE_EQUIPMENT, { input: { name: 'Projector', quantity: 2 } });
    const unitA = await ok(D.CREATE_EQUIPMENT_UNIT_SEED, {
      input: { parent: item.id, label: 'Unit A', status: 'AVAILABLE', isAvailable: true },
    });
    const unitB = await ok(D.CREATE_EQUIPMENT_UNIT, {
      input: { parent: item.id, label: 'Unit B' },
    });
    expect(unitB).toMatchObject({ label: 'Unit B', status: 'AVAILABLE', condition: 'GOOD' });
    expect(
      codeOf(await gql(D.CREATE_EQUIPMENT_UNIT, { input: { parent: item.id, label: ' ' } })),
    ).toBe('BAD_USER_INPUT');

    const inUse = await ok(D.UPDATE_EQUIPMENT_UNIT, { input: { id: unitB.id, status: 'IN_USE' } });
    expect(inUse).toMatchObject({ status: 'IN_USE', isAvailable: false, label: 'Unit B' });
    await ok(D.DELETE_EQUIPMENT_UNIT, { id: unitA.id });
    expect(codeOf(await gql(D.DELETE_EQUIPMENT_UNIT, { id: unitA.id }))).toBe('NOT_FOUND');

    const detail = await ok(D.GET_EQUIPMENT_DETAIL, { id: item.id });
    expect(detail.units.map((u: any) => u.label)).toEqual(['Unit B']);
    const items = await pulled('GetEquipmentChanges');
    const units = await pulled('GetEquipmentUnitChanges');
    expect(items.find((i: any) => i.id === item.id)).toMatchObject({
      name: 'Projector',
      quantity: 2,
    });
    expect(units.some((u: any) => u.id === unitA.id)).toBe(false);
    expect(units.find((u: any) => u.id === unitB.id)).toMatchObject({ status: 'IN_USE' });
  });

  it('takes an item out of use when an open issue is logged on it, and not for a resolved one', async () => {
    const { ok, gql, pulled } = await school();
    const item = await ok(D.CREATE_EQUIPMENT, { input: { name: 'Microscope' } });
    const unit = await ok(D.CREATE_EQUIPMENT_UNIT, { input: { parent: item.id, label: 'M1' } });
    const log = await ok(D.CREATE_MAINTENANCE_LOG, {
      input: {
        ref: { id: unit.id, model: 'EquipmentUnit' },
        issue: ' Lens cracked ',
        status: 'PENDING',
      },
    });
    expect(log).toMatchObject({ issue: 'Lens cracked', status: 'PENDING', resolutionNote: '' });
    expect(Date.parse(log.dateReported)).not.toBeNaN();
    const units = await pulled('GetEquipmentUnitChanges');
    expect(units.find((u: any) => u.id === unit.id)).toMatchObject({
      status: 'UNDER_MAINTENANCE',
      isAvailable: false,
    });
    const logs = await pulled('GetMaintenanceLogChanges');
    expect(logs.find((l: any) => l.id === log.id)?.ref).toEqual({
      model: 'EquipmentUnit',
      id: unit.id,
    });
    const detail = await ok(D.GET_EQUIPMENT_DETAIL, { id: item.id });
    expect(detail.units[0].maintenanceLogs.map((l: any) => l.issue)).toEqual(['Lens cracked']);

    // A fixed issue written down afterwards leaves the hall as it is.
    await ok(D.CREATE_MAINTENANCE_LOG, {
      input: {
        ref: { id: HALL, model: 'Facility' },
        issue: 'Door fixed',
        status: 'RESOLVED',
        dateReported: '2025-01-20T00:00:00.000Z',
      },
    });
    const hall = (await pulled('GetFacilityChanges')).find((f: any) => f.id === HALL);
    expect(hall).toMatchObject({ status: 'AVAILABLE', isAvailable: true });

    const refusals: [Record<string, unknown>, string][] = [
      [{ ref: { id: item.id, model: 'Equipment' }, issue: 'x' }, 'BAD_USER_INPUT'],
      [{ ref: { id: unit.id, model: 'EquipmentUnit' }, issue: '  ' }, 'BAD_USER_INPUT'],
      [{ ref: { id: 'fa00000000000000000000ff', model: 'Facility' }, issue: 'x' }, 'NOT_FOUND'],
      [
        { ref: { id: unit.id, model: 'EquipmentUnit' }, issue: 'x', dateReported: 'soon' },
        'BAD_USER_INPUT',
      ],
    ];
    for (const [input, code] of refusals)
      expect(codeOf(await gql(D.CREATE_MAINTENANCE_LOG, { input })), JSON.stringify(input)).toBe(
        code,
      );

    const resolved = await ok(D.UPDATE_MAINTENANCE_LOG, {
      input: { id: log.id, status: 'RESOLVED', resolutionNote: 'New lens' },
    });
    expect(resolved).toMatchObject({
      issue: 'Lens cracked',
      status: 'RESOLVED',
      resolutionNote: 'New lens',
    });
    expect(await ok(D.DELETE_MAINTENANCE_LOG, { id: log.id })).toMatchObject({ success: true });
    expect(codeOf(await gql(D.DELETE_MAINTENANCE_LOG, { id: log.id }))).toBe('NOT_FOUND');
  });

  it('lets laboratory staff keep the same equipment online, and nobody else', async () => {
    const { ok, gql, pulled, lab, plain, support, schoolId } = await school();
    for (const as of [plain, support])
      expect(codeOf(await gql(D.SCHOOL_EQUIPMENT, {}, as))).toBe('FORBIDDEN');
    const item = await ok(
      D.CREATE_EQUIPMENT_ITEM,
      { input: { school: schoolId, name: 'Microscope', description: 'Bench kit', quantity: null } },
      lab,
    );
    expect(await ok(D.SCHOOL_EQUIPMENT, {}, lab)).toEqual([
      { id: item.id, name: 'Microscope', description: 'Bench kit', quantity: 1 },
    ]);
    const unit = await ok(
      D.CREATE_EQUIPMENT_UNIT_ITEM,
      {
        input: {
          school: schoolId,
          parent: item.id,
          label: 'M1',
          status: 'AVAILABLE',
          condition: 'GOOD',
        },
      },
      lab,
    );
    await ok(
      D.UPDATE_EQUIPMENT_UNIT_ITEM,
      {
        input: {
          id: unit.id,
          label: 'M1 (bench 2)',
          status: 'UNDER_MAINTENANCE',
          condition: 'FAIR',
        },
      },
      lab,
    );
    const units = await ok(
      D.EQUIPMENT_UNITS_OF,
      { input: { school: schoolId, parent: item.id, limit: 300 } },
      lab,
    );
    expect(units.items).toEqual([
      {
        id: unit.id,
        label: 'M1 (bench 2)',
        serialNumber: null,
        location: null,
        status: 'UNDER_MAINTENANCE',
        condition: 'FAIR',
      },
    ]);
    // The administrator's next pull brings the staff member's change, availability included.
    const pulledUnit = (await pulled('GetEquipmentUnitChanges')).find((u: any) => u.id === unit.id);
    expect(pulledUnit).toMatchObject({ label: 'M1 (bench 2)', isAvailable: false });

    await ok(D.DELETE_EQUIPMENT_ITEM, { id: item.id }, lab);
    const left = await pulled('GetEquipmentUnitChanges');
    expect(left.some((u: any) => u.id === unit.id)).toBe(false);
    expect(await ok(D.SCHOOL_EQUIPMENT, {}, lab)).toEqual([]);
  });

  it('keeps support requests for holders of GENERAL_SUPPORT, by status', async () => {
    const { ok, gql, support, plain, staffId } = await school();
    expect(codeOf(await gql(D.SUPPORT_REQUESTS, {}, plain))).toBe('FORBIDDEN');
    const input = (title: string, status?: string) => ({
      title,
      description: '<p>Two chairs</p>',
      category: 'REPAIRS',
      priority: 'HIGH',
      location: 'Room 4',
      requestedFor: 'JSS 1',
      assignedTo: staffId,
      resolution: null,
      ...(status ? { status } : {}),
    });
    const chairs = await ok(D.SAVE_SUPPORT_REQUEST, { input: input('Fix chairs') }, support);
    expect(chairs).toMatchObject({
      status: 'OPEN',
      loggedByName: 'Sam Ude',
      assignedTo: { id: staffId, kind: 'STAFF', name: 'Sam Ude', detail: 'Caretaker' },
      resolvedAt: null,
    });
    await ok(D.SAVE_SUPPORT_REQUEST, { input: input('Old job', 'CANCELLED') });

    const started = await ok(D.SAVE_SUPPORT_REQUEST, {
      id: chairs.id,
      input: { status: 'IN_PROGRESS' },
    });
    expect(started).toMatchObject({
      title: 'Fix chairs',
      location: 'Room 4',
      status: 'IN_PROGRESS',
    });
    const done = await ok(D.SAVE_SUPPORT_REQUEST, { id: chairs.id, input: { status: 'DONE' } });
    expect(Date.parse(done.resolvedAt)).not.toBeNaN();

    const titles = async (status?: string) =>
      (await ok(D.SUPPORT_REQUESTS, status ? { status } : {}, support))
        .map((r: any) => r.title)
        .sort();
    expect(await titles()).toEqual(['Fix chairs', 'Old job']);
    expect(await titles('DONE')).toEqual(['Fix chairs']);
    expect(await titles('OPEN')).toEqual([]);

    const refused: [Record<string, unknown>, string][] = [
      [{ title: '  ' }, 'BAD_USER_INPUT'],
      [{ title: 'x', priority: 'SOON' }, 'BAD_USER_INPUT'],
      [{ title: 'x', assignedTo: 'b0000000000000000000ffff' }, 'BAD_USER_INPUT'],
    ];
    for (const [bad, code] of refused)
      expect(codeOf(await gql(D.SAVE_SUPPORT_REQUEST, { input: bad }))).toBe(code);

    expect(await ok(D.DELETE_SUPPORT_REQUEST, { id: chairs.id })).toBe(true);
    expect(await titles()).toEqual(['Old job']);
  });

  // The screens' guards only decide what is shown: the server itself must refuse every delegated
  // operation to someone without the screen's permission, and change nothing for them.
  it('refuses each delegated operation to those without its permission, leaving the records alone', async () => {
    const { ok, gql, lab, plain, support, schoolId } = await school();
    const item = await ok(D.CREATE_EQUIPMENT, { input: { name: 'Microscope', quantity: 2 } });
    const unit = await ok(D.CREATE_EQUIPMENT_UNIT, { input: { parent: item.id, label: 'M1' } });
    const request = await ok(D.SAVE_SUPPORT_REQUEST, { input: { title: 'Fix chairs' } });

    const laboratory: [DocumentNode, Record<string, unknown>][] = [
      // The units' read is the plain read that every signed-in teacher of the school has; the
      // permission only widens it for staff, so it is not in this list.
      [D.SCHOOL_EQUIPMENT, {}],
      [D.CREATE_EQUIPMENT_ITEM, { input: { school: schoolId, name: 'Telescope' } }],
      [D.UPDATE_EQUIPMENT_ITEM, { input: { id: item.id, name: 'Renamed' } }],
      [D.DELETE_EQUIPMENT_ITEM, { id: item.id }],
      [D.CREATE_EQUIPMENT_UNIT_ITEM, { input: { school: schoolId, parent: item.id, label: 'M2' } }],
      [D.UPDATE_EQUIPMENT_UNIT_ITEM, { input: { id: unit.id, label: 'Renamed' } }],
    ];
    const generalSupport: [DocumentNode, Record<string, unknown>][] = [
      [D.SUPPORT_REQUESTS, {}],
      [D.SAVE_SUPPORT_REQUEST, { input: { title: 'Paint the gate' } }],
      [D.SAVE_SUPPORT_REQUEST, { id: request.id, input: { status: 'DONE' } }],
      [D.DELETE_SUPPORT_REQUEST, { id: request.id }],
    ];
    const refusals: [string, [DocumentNode, Record<string, unknown>][]][] = [
      [plain, [...laboratory, ...generalSupport]],
      [support, laboratory],
      [lab, generalSupport],
    ];
    for (const [as, operations] of refusals)
      for (const [doc, variables] of operations)
        expect(codeOf(await gql(doc, variables, as)), JSON.stringify(variables)).toBe('FORBIDDEN');

    expect(await ok(D.SCHOOL_EQUIPMENT, {})).toEqual([
      { id: item.id, name: 'Microscope', description: null, quantity: 2 },
    ]);
    const units = await ok(D.EQUIPMENT_UNITS_OF, {
      input: { school: schoolId, parent: item.id, limit: 10 },
    });
    expect(units.items.map((u: any) => u.label)).toEqual(['M1']);
    const requests = await ok(D.SUPPORT_REQUESTS, {});
    expect(requests.map((r: any) => [r.title, r.status])).toEqual([['Fix chairs', 'OPEN']]);
  });
  it("moves an offline maintenance log's temporary ref to its unit's server id", async () => {
    const w = await school();
    const auth = { id: w.schoolId, type: 'admin' };
    const item = await w.ok(D.CREATE_EQUIPMENT, { input: { name: 'Projector', quantity: 1 } });
    // The log was sent before the unit it is about.
    const log = await push(s.client, 'SyncMaintenanceLog', w.admin, auth, 'maintenance_logs', [
      {
        changeId: changeId(),
        tempId: 'local_ml_1',
        operation: 'create',
        data: {
          ref: { id: 'local_unit_1', model: 'EquipmentUnit' },
          issue: 'Lamp blown',
          status: 'PENDING',
        },
      },
    ]);
    const logId = log.idMappings[0].realId;
    const unit = await push(s.client, 'SyncEquipmentUnit', w.admin, auth, 'equipment_units', [
      {
        changeId: changeId(),
        tempId: 'local_unit_1',
        operation: 'create',
        data: { parent: item.id, label: 'Projector A', status: 'AVAILABLE' },
      },
    ]);
    const unitId = unit.idMappings[0].realId;
    const logs = await w.pulled('GetMaintenanceLogChanges');
    expect(logs.find((l: any) => l.id === logId)?.ref).toEqual({
      id: unitId,
      model: 'EquipmentUnit',
    });
  });
});
