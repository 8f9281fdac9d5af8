import { randomBytes } from 'node:crypto';
import type { App, RequestCtx } from '../../appTypes.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { pointingAt, refId, staffRecord } from './staffRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';

// A staff member's e-mail confirmation, and removal from the staff.

/** Confirmation tokens handed out by this server, by token. */
const tokens = new WeakMap<App, Map<string, string>>();

function tokensOf(app: App): Map<string, string> {
  let map = tokens.get(app);
  if (!map) tokens.set(app, (map = new Map()));
  return map;
}

function statusOf(rec: StoredRecord) {
  const c = objectInput(rec.data.emailConfirmation);
  return {
    staffId: rec.id,
    email: rec.data.email ?? null,
    verified: c.verified === true,
    verifiedAt: (c.verifiedAt as Json) ?? null,
    lastSentAt: (c.lastSentAt as Json) ?? null,
  };
}

/** Marks the staff member's e-mail as confirmed; false when there is no such person. */
export function confirmStaffEmail(app: App, staffId: string): boolean {
  for (const store of ['teachers', 'non_teaching_staff']) {
    const rec = app.records.get(store, staffId);
    if (!rec || rec.deleted) continue;
    const c = objectInput(rec.data.emailConfirmation);
    app.writer.update(rec, {
      emailConfirmation: {
        ...c,
        verified: true,
        verifiedAt: new Date().toISOString(),
      } as RecordData,
    });
    return true;
  }
  return false;
}

/** Follows a link from a confirmation e-mail; false for a token this server did not hand out. */
export function confirmStaffEmailToken(app: App, token: string): boolean {
  const map = tokensOf(app);
  const staffId = map.get(token);
  if (!staffId) return false;
  map.delete(token);
  return confirmStaffEmail(app, staffId);
}

function withoutTeacher(constraints: unknown, id: string): { value: Json; changed: boolean } {
  let changed = false;
  const days = (Array.isArray(constraints) ? constraints : []).map((day) => {
    const d = objectInput(day);
    const periods = (Array.isArray(d.periods) ? d.periods : []).map((p) => {
      const period = objectInput(p);
      const events = Array.isArray(period.events) ? period.events : [];
      const kept = events.filter((e) => refId(objectInput(e).teacher) !== id);
      if (kept.length !== events.length) changed = true;
      return { ...period, events: kept };
    });
    return { ...d, periods };
  });
  return { value: days as Json, changed };
}

/** Takes the person off the staff: no sign-in, and none of their teaching or duties remain. */
function removeStaffMember(app: App, school: string, rec: StoredRecord) {
  for (const a of pointingAt(app, 'subject_assignments', school, 'teacher', rec.id))
    app.writer.remove(a);
  for (const s of pointingAt(app, 'class_sections', school, 'classTeacher', rec.id))
    app.writer.update(s, { classTeacher: null });
  for (const store of ['staff_duties', 'weekly_duties', 'duty_rosters'])
    for (const d of pointingAt(app, store, school, 'staff', rec.id)) app.writer.remove(d);
  for (const t of app.records.list('timetables', { school })) {
    const { value, changed } = withoutTeacher(t.data.constraints, rec.id);
    if (changed) app.writer.update(t, { constraints: value });
  }
  const supervisor = refId(rec.data.supervisor);
  const boss = supervisor
    ? (app.records.get('teachers', supervisor) ?? app.records.get('non_teaching_staff', supervisor))
    : null;
  if (boss && !boss.deleted) {
    const list = Array.isArray(boss.data.subordinates) ? boss.data.subordinates : [];
    app.writer.update(boss, { subordinates: list.filter((x) => refId(x) !== rec.id) });
  }
  for (const store of ['teachers', 'non_teaching_staff'])
    for (const report of pointingAt(app, store, school, 'supervisor', rec.id))
      app.writer.update(report, { supervisor: null });
  app.writer.update(app.records.get(rec.store, rec.id) ?? rec, {
    isActive: false,
    subordinates: [],
    classTeacher: false,
    classSectionId: null,
    subjects: [],
    assignedDuties: [],
    supervisor: null,
  });
  app.writer.notify(school, [
    'teachers',
    'non_teaching_staff',
    'subject_assignments',
    'class_sections',
    'timetables',
    'staff_duties',
    'duty_rosters',
  ]);
}

export const staffAccountFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    staffEmailStatus: {
      type: 'StaffEmailStatus',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        return statusOf(staffRecord(ctx.app, claims.school, trimmedText(args.staffId)));
      },
    },
  },
  mutation: {
    sendStaffVerificationEmail: {
      type: 'StaffEmailStatus',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const app = ctx.app;
        const rec = staffRecord(app, claims.school, trimmedText(args.staffId));
        const token = randomBytes(16).toString('hex');
        tokensOf(app).set(token, rec.id);
        const c = objectInput(rec.data.emailConfirmation);
        const saved = app.writer.update(rec, {
          emailConfirmation: { ...c, lastSentAt: new Date().toISOString() } as RecordData,
        });
        // There is no mail service here: the link goes to this server's own output.
        app.outbox(
          `[devserver] staff confirmation link for ${String(rec.data.email ?? '')}: ` +
            `${app.baseUrl}/confirm-staff-email?token=${token}`,
        );
        return statusOf(saved);
      },
    },
    removeStaffMember: {
      type: 'DeleteResult',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const rec = staffRecord(ctx.app, claims.school, trimmedText(args.id));
        removeStaffMember(ctx.app, claims.school, rec);
        return { success: true, message: 'Removed from the staff', id: rec.id };
      },
    },
  },
};
