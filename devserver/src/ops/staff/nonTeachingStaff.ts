import type { App, RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import { newId } from '../../ids.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { enforce, writeAttempt } from '../../rules/writeRule.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import {
  detailOf,
  emailFor,
  initialPassword,
  NON_TEACHING_FIELDS,
  ownRecord,
  pickFields,
  pointingAt,
  refId,
  staffRecord,
  staffWriteRule,
  type Input,
} from './staffRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';

// The administrator's non-teaching staff records. A supervisor and their direct reports are
// kept consistent both ways: naming someone's supervisor lists them among that person's reports.

const ids = (v: unknown): string[] =>
  Array.isArray(v) ? [...new Set(v.map(refId).filter((x): x is string => !!x))] : [];

function withoutId(list: unknown, id: string): string[] {
  return ids(list).filter((x) => x !== id);
}

function fresh(app: App, rec: StoredRecord): StoredRecord {
  return app.records.get(rec.store, rec.id) ?? rec;
}

/** Moves `person` under `supervisor` (or under nobody), updating both sides. */
function setSupervisor(app: App, school: string, person: StoredRecord, supervisor: string | null) {
  const before = refId(fresh(app, person).data.supervisor);
  if (before === supervisor) return;
  if (before) {
    const old =
      app.records.get('teachers', before) ?? app.records.get('non_teaching_staff', before);
    if (old && !old.deleted)
      app.writer.update(old, { subordinates: withoutId(old.data.subordinates, person.id) });
  }
  if (supervisor) {
    const boss = staffRecord(app, school, supervisor);
    app.writer.update(boss, {
      subordinates: [...withoutId(boss.data.subordinates, person.id), person.id],
    });
  }
  app.writer.update(fresh(app, person), { supervisor });
}

function checkTeam(
  app: App,
  school: string,
  self: string,
  supervisor: string | null,
  team: string[],
) {
  if (supervisor === self) throw badInput('A staff member cannot supervise themselves.');
  if (supervisor) staffRecord(app, school, supervisor);
  if (team.includes(self)) throw badInput('A staff member cannot report to themselves.');
  if (supervisor && team.includes(supervisor))
    throw badInput('The supervisor cannot also be a direct report.');
  for (const id of team) staffRecord(app, school, id);
}

/** Sets the supervisor and the direct reports the input names, on every record they touch. */
function applyTeam(app: App, school: string, rec: StoredRecord, input: Input) {
  const supervisor = input.supervisor === undefined ? undefined : refId(input.supervisor);
  const team = input.subordinates === undefined ? undefined : ids(input.subordinates);
  if (supervisor === undefined && team === undefined) return;
  checkTeam(
    app,
    school,
    rec.id,
    supervisor === undefined ? refId(rec.data.supervisor) : supervisor,
    team ?? ids(rec.data.subordinates),
  );
  if (supervisor !== undefined) setSupervisor(app, school, rec, supervisor);
  if (team !== undefined) {
    for (const gone of ids(fresh(app, rec).data.subordinates).filter((x) => !team.includes(x))) {
      const member = staffRecord(app, school, gone);
      if (refId(member.data.supervisor) === rec.id) app.writer.update(member, { supervisor: null });
    }
    for (const id of team) setSupervisor(app, school, staffRecord(app, school, id), rec.id);
    app.writer.update(fresh(app, rec), { subordinates: team });
  }
}

async function createNonTeachingStaff(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const app = ctx.app;
  const fields = pickFields(input, NON_TEACHING_FIELDS);
  const supervisor = refId(input.supervisor);
  enforce(
    staffWriteRule,
    writeAttempt(app, claims, 'non_teaching_staff', 'create', null, {
      ...fields,
      email: (input.email ?? null) as Json,
      supervisor,
    }),
  );
  const email = emailFor(app, 'non_teaching_staff', input.email, null)!;
  const created = app.writer.create('non_teaching_staff', claims.school, {
    employmentType: 'FULL_TIME',
    permissions: [],
    subordinates: [],
    assignedEquipment: [],
    ...fields,
    email,
    nonTeachingRole: fields.role,
    staffType: 'NON_TEACHING_STAFF',
    supervisor: null,
    // Added by the administrator, so already approved: the account can sign in at once.
    status: 'APPROVED',
    isActive: true,
  });
  if (supervisor) setSupervisor(app, claims.school, created, supervisor);
  await app.credentials.set(
    created.id,
    'non-teaching-staff',
    email,
    initialPassword(created.data.lastName),
  );
  app.writer.notify(claims.school, ['non_teaching_staff', 'teachers']);
  return fresh(app, created).data;
}

function equipment(v: unknown): RecordData[] {
  if (!Array.isArray(v)) throw badInput('assignedEquipment must be a list.');
  return v.map(objectInput).flatMap((row) => {
    const name = trimmedText(row.name);
    if (!name) return [];
    const out: RecordData = { id: trimmedText(row.id) || newId(), name };
    if (trimmedText(row.serialNumber)) out.serialNumber = trimmedText(row.serialNumber);
    if (trimmedText(row.assignedDate)) out.assignedDate = trimmedText(row.assignedDate);
    return [out];
  });
}

function updateNonTeachingStaff(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const app = ctx.app;
  const rec = ownRecord(app, 'non_teaching_staff', claims.school, input.id);
  const patch = pickFields(input, NON_TEACHING_FIELDS);
  enforce(
    staffWriteRule,
    writeAttempt(app, claims, 'non_teaching_staff', 'update', rec, {
      ...patch,
      ...(input.email === undefined ? {} : { email: input.email as Json }),
    }),
  );
  if (patch.role !== undefined) patch.nonTeachingRole = patch.role;
  if (patch.assignedEquipment !== undefined)
    patch.assignedEquipment = equipment(patch.assignedEquipment);
  const email = emailFor(app, 'non_teaching_staff', input.email, rec.id);
  if (email !== undefined) patch.email = email;
  applyTeam(app, claims.school, rec, input);
  const saved = app.writer.update(fresh(app, rec), patch);
  if (email !== undefined) app.credentials.changeEmail(saved.id, email);
  app.writer.notify(claims.school, ['non_teaching_staff', 'teachers']);
  return saved.data;
}

function staffDetail(app: App, rec: StoredRecord): RecordData {
  const attendance = pointingAt(app, 'staff_attendance', rec.school ?? '', 'staff', rec.id);
  return { ...detailOf(app, rec), attendanceRecords: attendance.map((a) => a.data) };
}

export const nonTeachingStaffFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    nonTeachingStaff: {
      type: 'NonTeachingStaff',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        return staffDetail(
          ctx.app,
          ownRecord(ctx.app, 'non_teaching_staff', claims.school, args.id),
        );
      },
    },
  },
  mutation: {
    createNonTeachingStaff: { type: 'NonTeachingStaff', resolve: createNonTeachingStaff },
    updateNonTeachingStaff: { type: 'NonTeachingStaff', resolve: updateNonTeachingStaff },
  },
};
