import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireAuth } from '../platform/guard.js';
import { type Input } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { schoolToday } from '../platform/schoolClock.js';
import { holdsPermission } from '../staff/staffPermission.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Who may use the teaching quality tracker, and its follow-ups: things to be done after a
// lesson observation or a weak topic, with a day to look at them again. Leads (the
// administrator and staff asked to look after academic quality) see and steer every
// follow-up of the school; anyone else only those they own or wrote.

export const QUALITY_ACTIONS = 'quality_actions';
export const OBSERVATIONS = 'lesson_observations';

const LEAD_PERMISSIONS = ['ACADEMIC_QUALITY'];
export const QUALITY_ACTION_STATUSES = ['OPEN', 'DONE', 'DROPPED'];
export const QUALITY_SOURCE_KINDS = ['GENERAL', 'TOPIC', 'OBSERVATION'];
const MAX_TITLE = 200;
const MAX_DETAIL = 20_000;
const MAX_OUTCOME = 2000;

export function qualityAccess(ctx: RequestCtx, claims: TokenClaims) {
  const isLead = holdsPermission(ctx, claims, LEAD_PERMISSIONS);
  const isTeacher = claims.role === 'teacher';
  return { isLead, isTeacher, canOpen: isLead || isTeacher };
}

/** The caller, when the tracker is open to them. */
export function qualityReader(ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const access = qualityAccess(ctx, claims);
  if (!access.canOpen)
    throw forbidden(
      "This is for teachers and for staff your school's admin has asked to look after academic quality.",
    );
  return { claims, ...access };
}

const fullName = (data: RecordData) =>
  `${trimmedText(data.firstName)} ${trimmedText(data.lastName)}`.trim() || trimmedText(data.name);

/** Teachers, and staff who look after academic quality, of the caller's school. */
function qualityPeople(app: App, school: string) {
  const teachers = app.records
    .list('teachers', { school })
    .map((t) => ({ id: t.id, name: fullName(t.data), isTeacher: true }));
  const leads = app.records
    .list('non_teaching_staff', { school })
    .filter((s) => {
      const list = s.data.effectivePermissions ?? s.data.permissions;
      return (
        Array.isArray(list) && list.some((p) => String(p).toUpperCase() === 'ACADEMIC_QUALITY')
      );
    })
    .map((s) => ({ id: s.id, name: fullName(s.data), isTeacher: false }));
  return [...teachers, ...leads].sort((a, b) => a.name.localeCompare(b.name));
}

function nameOf(app: App, id: unknown): string {
  if (typeof id !== 'string' || !id) return '';
  for (const store of ['teachers', 'non_teaching_staff', 'schools']) {
    const rec = app.records.get(store, id);
    if (rec) return fullName(rec.data);
  }
  return '';
}

type Reader = ReturnType<typeof qualityReader>;

const isOwner = (r: Reader, rec: StoredRecord) => rec.data.ownerId === r.claims.sub;
const isAuthor = (r: Reader, rec: StoredRecord) => rec.data.createdById === r.claims.sub;

function rights(r: Reader, rec: StoredRecord) {
  const open = rec.data.status === 'OPEN';
  return {
    canEdit: open && (r.isLead || isAuthor(r, rec)),
    canClose: open && (r.isLead || isOwner(r, rec)),
    canReopen: !open && r.isLead,
  };
}

const dayOf = (iso: unknown) => (typeof iso === 'string' ? iso.slice(0, 10) : '');

function actionView(ctx: RequestCtx, r: Reader, rec: StoredRecord): RecordData {
  const today = schoolToday(ctx.app, r.claims.school);
  return {
    ...rec.data,
    ownerName: nameOf(ctx.app, rec.data.ownerId),
    createdByName: nameOf(ctx.app, rec.data.createdById),
    closedByName: nameOf(ctx.app, rec.data.closedById) || null,
    overdue: rec.data.status === 'OPEN' && dayOf(rec.data.reviewDate) < today,
    mine: isOwner(r, rec),
    ...rights(r, rec),
    __typename: 'QualityAction',
  };
}

function visibleAction(r: Reader, rec: StoredRecord): boolean {
  return rec.school === r.claims.school && (r.isLead || isOwner(r, rec) || isAuthor(r, rec));
}

function actionFor(ctx: RequestCtx, r: Reader, id: unknown): StoredRecord {
  if (typeof id !== 'string' || !id) throw badInput('Send the follow-up id.');
  const rec = ctx.app.records.get(QUALITY_ACTIONS, id);
  if (!rec || rec.deleted || !visibleAction(r, rec)) throw notFound('Follow-up not found.');
  return rec;
}

function qualityActions(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const statuses = Array.isArray(args.status) ? args.status.map(String) : [];
  if (statuses.some((s) => !QUALITY_ACTION_STATUSES.includes(s)))
    throw badInput('Unknown follow-up status.');
  const kind = trimmedText(args.sourceKind);
  const source = trimmedText(args.sourceId);
  return ctx.app.records
    .list(QUALITY_ACTIONS, { school: r.claims.school })
    .filter(
      (rec) =>
        visibleAction(r, rec) &&
        (statuses.length === 0 || statuses.includes(String(rec.data.status))) &&
        (args.mine !== true || isOwner(r, rec)) &&
        (!kind || rec.data.sourceKind === kind) &&
        (!source || rec.data.sourceId === source),
    )
    .sort((a, b) => dayOf(a.data.reviewDate).localeCompare(dayOf(b.data.reviewDate)))
    .map((rec) => actionView(ctx, r, rec));
}

function reviewDateOf(value: unknown): string {
  const date = typeof value === 'string' && value ? new Date(value) : null;
  if (!date || Number.isNaN(date.getTime())) throw badInput('Choose the day to look at it again.');
  return date.toISOString();
}

/** The owner a caller may give a follow-up: anyone of the tracker's people for a lead. */
function ownerOf(ctx: RequestCtx, r: Reader, value: unknown): string {
  const id = trimmedText(value);
  if (!id || id === r.claims.sub) return r.claims.sub;
  if (!r.isLead) throw forbidden('Only a lead gives a follow-up to someone else.');
  if (!qualityPeople(ctx.app, r.claims.school).some((p) => p.id === id))
    throw badInput('Choose who will do it from the school’s teachers and quality leads.');
  return id;
}

/** Where a new follow-up comes from, checked against what the caller may reach. */
function sourceOf(ctx: RequestCtx, r: Reader, input: Input): RecordData {
  const sourceKind = trimmedText(input.sourceKind) || 'GENERAL';
  if (!QUALITY_SOURCE_KINDS.includes(sourceKind)) throw badInput('Unknown kind of follow-up.');
  const ids = {
    classSectionId: trimmedText(input.classSectionId) || null,
    subjectId: trimmedText(input.subjectId) || null,
    topicId: trimmedText(input.topicId) || null,
  };
  if (sourceKind === 'GENERAL') return { sourceKind, sourceId: null, contextLabel: null, ...ids };
  if (sourceKind === 'TOPIC') {
    if (!ids.classSectionId || !ids.subjectId || !ids.topicId)
      throw badInput('Send the class, subject and topic the follow-up is about.');
    return {
      sourceKind,
      sourceId: ids.topicId,
      contextLabel: trimmedText(input.contextLabel) || null,
      ...ids,
    };
  }
  const obs = ctx.app.records.get(OBSERVATIONS, trimmedText(input.sourceId));
  const reachable =
    obs &&
    !obs.deleted &&
    obs.school === r.claims.school &&
    obs.data.status === 'SHARED' &&
    (r.isLead || obs.data.teacherId === r.claims.sub);
  if (!obs || !reachable) throw notFound('Observation not found.');
  return {
    sourceKind,
    sourceId: obs.id,
    contextLabel: trimmedText(input.contextLabel) || null,
    ...ids,
  };
}

function saveQualityAction(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const input = objectInput(args.input);
  const title = trimmedText(input.title);
  if (!title) throw badInput('Say what is to be done.');
  if (title.length > MAX_TITLE) throw badInput(`Keep it to ${MAX_TITLE} characters.`);
  const detail = typeof input.detail === 'string' ? input.detail : '';
  if (detail.length > MAX_DETAIL) throw badInput('The details are too long.');
  const fields: RecordData = {
    title,
    detail,
    reviewDate: reviewDateOf(input.reviewDate),
  };
  if (input.id !== undefined && input.id !== null) {
    const rec = actionFor(ctx, r, input.id);
    if (!rights(r, rec).canEdit) throw forbidden('You cannot change this follow-up.');
    if (input.ownerId !== undefined) fields.ownerId = ownerOf(ctx, r, input.ownerId);
    return actionView(ctx, r, ctx.app.writer.update(rec, fields));
  }
  const rec = ctx.app.writer.create(QUALITY_ACTIONS, r.claims.school, {
    ...fields,
    ...sourceOf(ctx, r, input),
    ownerId: ownerOf(ctx, r, input.ownerId),
    createdById: r.claims.sub,
    status: 'OPEN',
    outcome: null,
    closedAt: null,
    closedById: null,
  });
  return actionView(ctx, r, rec);
}

function closeQualityAction(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const rec = actionFor(ctx, r, args.id);
  const status = trimmedText(args.status);
  if (status !== 'DONE' && status !== 'DROPPED') throw badInput('Close it as done or dropped.');
  if (!rights(r, rec).canClose) throw forbidden('You cannot close this follow-up.');
  const outcome = trimmedText(args.outcome);
  if (status === 'DROPPED' && !outcome) throw badInput('Say why it is being dropped.');
  if (outcome.length > MAX_OUTCOME) throw badInput(`Keep it to ${MAX_OUTCOME} characters.`);
  const saved = ctx.app.writer.update(rec, {
    status,
    outcome: outcome || null,
    closedAt: serverNow(ctx.app).toISOString(),
    closedById: r.claims.sub,
  });
  return actionView(ctx, r, saved);
}

function reopenQualityAction(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const rec = actionFor(ctx, r, args.id);
  if (!rights(r, rec).canReopen) throw forbidden('Only a lead reopens a closed follow-up.');
  const saved = ctx.app.writer.update(rec, {
    status: 'OPEN',
    closedAt: null,
    closedById: null,
  });
  return actionView(ctx, r, saved);
}

export const qualityActionFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    myTeachingQualityAccess: {
      type: 'TeachingQualityAccess',
      resolve: (_args, ctx) => ({
        ...qualityAccess(ctx, requireAuth(ctx)),
        __typename: 'TeachingQualityAccess',
      }),
    },
    teachingQualityPeople: {
      type: 'TeachingQualityPerson',
      resolve: (_args, ctx) =>
        qualityPeople(ctx.app, qualityReader(ctx).claims.school).map((p) => ({
          ...p,
          __typename: 'TeachingQualityPerson',
        })),
    },
    qualityActions: { type: 'QualityAction', resolve: qualityActions },
  },
  mutation: {
    saveQualityAction: { type: 'QualityAction', resolve: saveQualityAction },
    closeQualityAction: { type: 'QualityAction', resolve: closeQualityAction },
    reopenQualityAction: { type: 'QualityAction', resolve: reopenQualityAction },
  },
};
