import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { personName, refOf } from '../../ledger/ledger.js';
import { createNotification } from '../../notifications.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { ownRecord } from '../platform/schoolRecords.js';
import { isOpen, OPS_ITEMS } from '../oversight/controlRoom.js';
import {
  awayOn,
  COVER_PLANS,
  coverOptions,
  LESSONS,
  lessonsOfPlan,
  periodOf,
  type CoverOption,
} from './coverChoice.js';
import { requireAuth } from '../platform/guard.js';
import { actorName } from '../oversight/opsItems.js';
import { dayKeyOf, serverNow, weekdayOfDay } from '../platform/serverClock.js';
import { holdsPermission } from '../staff/staffPermission.js';
import { approvedLessons, sectionLabel } from '../staff/teacherWeek.js';
import { trimmedText } from '../platform/input.js';

// Cover for lessons whose teacher is away: one lesson at a time from the Control Room, or a
// whole day's plan for a teacher, proposed by the server, changed and accepted by a person.
// Accepting tells the cover teachers; cancelling an accepted plan takes the covers back and
// tells them too.

type Args = Record<string, unknown>;
const MAX_NOTE = 300;
const NO_COVER = '__none__';

/** The administrator, and staff who watch attendance. */
function requirePlanner(ctx: RequestCtx): TokenClaims {
  const claims = requireAuth(ctx);
  if (!holdsPermission(ctx, claims, ['MONITOR_ATTENDANCE']))
    throw forbidden('Only the admin and staff who monitor attendance plan cover.');
  return claims;
}

function noteOf(v: unknown): string | null {
  const note = trimmedText(v);
  if (note.length > MAX_NOTE) throw badInput(`A note can be at most ${MAX_NOTE} characters.`);
  return note || null;
}

function nameOf(app: App, store: string, id: unknown): string | null {
  const ref = refOf(id);
  const rec = ref ? app.records.get(store, ref) : null;
  return rec && !rec.deleted && typeof rec.data.name === 'string' ? rec.data.name : null;
}

function teacherOf(app: App, school: string, id: unknown): StoredRecord {
  const ref = refOf(id);
  const rec = ref ? app.records.get('teachers', ref) : null;
  if (!rec || rec.deleted || rec.school !== school)
    throw badInput('Choose a teacher of this school.');
  return rec;
}

/** Settles the open items about the thing just covered or checked. */
function settleItems(ctx: RequestCtx, claims: TokenClaims, kind: string, id: string, text: string) {
  const app = ctx.app;
  const at = serverNow(app).toISOString();
  const byName = actorName(ctx, claims);
  for (const item of app.records.list(OPS_ITEMS, { school: claims.school })) {
    const target = (item.data.target ?? {}) as RecordData;
    if (!isOpen(item.data) || target.kind !== kind || target.id !== id) continue;
    const history = Array.isArray(item.data.history) ? item.data.history : [];
    app.writer.update(item, {
      status: 'RESOLVED',
      resolvedAt: at,
      resolvedHow: kind,
      closedByName: byName,
      history: [...history, { at, action: 'COVER', byName, text }],
    });
  }
}

function lessonSlot(app: App, lesson: StoredRecord) {
  const dayKey = dayKeyOf(lesson.data.date) ?? '';
  return {
    dayKey,
    weekday: trimmedText(lesson.data.day) || (dayKey ? weekdayOfDay(dayKey) : ''),
    period: periodOf(lesson.data.period),
    subjectId: refOf(lesson.data.subject),
    absentTeacher: refOf(lesson.data.teacher),
  };
}

function lessonCoverOptions(args: Args, ctx: RequestCtx) {
  const claims = requirePlanner(ctx);
  const lesson = ownRecord(ctx, claims.school, LESSONS, args.periodAttendance, 'Lesson');
  return coverOptions(ctx.app, claims.school, lessonSlot(ctx.app, lesson));
}

function assignLessonCover(args: Args, ctx: RequestCtx) {
  const claims = requirePlanner(ctx);
  const app = ctx.app;
  const lesson = ownRecord(ctx, claims.school, LESSONS, args.periodAttendance, 'Lesson');
  const teacher = teacherOf(app, claims.school, args.teacher);
  const slot = lessonSlot(app, lesson);
  if (!coverOptions(app, claims.school, slot).some((o) => o.id === teacher.id))
    throw badInput('That teacher is not free at this time.');
  const teacherName = personName(teacher.data) || 'A teacher';
  const cover = {
    teacherId: teacher.id,
    teacherName,
    note: noteOf(args.note),
    at: serverNow(app).toISOString(),
    byName: actorName(ctx, claims),
  };
  const saved = app.writer.update(lesson, { cover });
  app.writer.notify(claims.school, [LESSONS]);
  const subject = nameOf(app, 'subjects', lesson.data.subject) ?? 'a lesson';
  const className = sectionLabel(app, refOf(lesson.data.classSection) ?? '') ?? 'a class';
  createNotification(app, claims.school, teacher.id, {
    title: 'Please cover a lesson',
    message: `Please cover ${subject} with ${className} in period ${String(lesson.data.period ?? '')} on ${slot.dayKey}.${cover.note ? ` Note: ${cover.note}` : ''}`,
    type: 'REMINDER',
  });
  settleItems(ctx, claims, 'COVER', lesson.id, `${teacherName} covers it`);
  return { id: saved.id, cover: { teacherId: teacher.id, teacherName } };
}

const lessonKey = (period: number | null, classId: string) => `${period ?? ''}:${classId}`;

/** A new plan: each lesson of the day gets the best free teacher nobody else was given then. */
function proposeCoverPlan(args: Args, ctx: RequestCtx) {
  const claims = requirePlanner(ctx);
  const app = ctx.app;
  const teacher = teacherOf(app, claims.school, args.teacher);
  const date = trimmedText(args.date);
  if (!/^\d{4}-\d{2}-\d{2}$/.test(date) || dayKeyOf(date) !== date)
    throw badInput('Give the day as YYYY-MM-DD.');
  const existing = app.records
    .list(COVER_PLANS, { school: claims.school })
    .find(
      (p) =>
        p.data.teacherId === teacher.id &&
        p.data.date === date &&
        ['PROPOSED', 'ACCEPTED'].includes(String(p.data.status)),
    );
  if (existing) return existing.data;
  const weekday = weekdayOfDay(date);
  const picked = new Map<string, number>();
  const lessons = approvedLessons(app, claims.school, teacher.id)
    .filter((l) => l.day === weekday)
    .sort((a, b) => a.period - b.period)
    .map((l) => {
      const period = Number.isFinite(l.period) ? l.period : null;
      const options = coverOptions(app, claims.school, {
        dayKey: date,
        weekday,
        period,
        subjectId: l.subjectId || null,
        absentTeacher: teacher.id,
      });
      const best = [...options]
        .filter((o) => !o.overLimit)
        .sort((a, b) => (picked.get(a.id) ?? 0) - (picked.get(b.id) ?? 0))[0];
      if (best) picked.set(best.id, (picked.get(best.id) ?? 0) + 1);
      return {
        key: lessonKey(period, l.classId),
        classId: l.classId || null,
        className: sectionLabel(app, l.classId),
        period,
        subjectId: l.subjectId || null,
        subjectName: nameOf(app, 'subjects', l.subjectId),
        timeStart: l.timeStart || null,
        timeEnd: l.timeEnd || null,
        proposedId: best?.id ?? null,
        proposedName: best?.name ?? null,
        chosenId: best?.id ?? null,
        chosenName: best?.name ?? null,
        note: null,
        status: 'OPEN',
        options,
      };
    });
  const at = serverNow(app).toISOString();
  const saved = app.writer.create(COVER_PLANS, claims.school, {
    date,
    weekday,
    teacherId: teacher.id,
    teacherName: personName(teacher.data) || null,
    reason: awayOn(app, claims.school, date).has(teacher.id) ? 'STAFF_ATTENDANCE' : 'MANUAL',
    status: 'PROPOSED',
    acceptedAt: null,
    acceptedByName: null,
    lessons,
    history: [{ at, action: 'proposed', byName: actorName(ctx, claims), text: null }],
  });
  return saved.data;
}

function planOf(ctx: RequestCtx, claims: TokenClaims, id: unknown) {
  return ownRecord(ctx, claims.school, COVER_PLANS, id, 'Cover plan');
}

/** The plan's lessons with the person's choices applied; refuses a choice that cannot stand. */
function withChoices(app: App, school: string, plan: StoredRecord, choices: unknown) {
  const lessons = lessonsOfPlan(plan.data).map((l) => ({ ...l }));
  if (choices === null || choices === undefined) return lessons;
  if (!Array.isArray(choices)) throw badInput('Give the lesson choices as a list.');
  for (const raw of choices as RecordData[]) {
    const lesson = lessons.find((l) => l.key === raw.key);
    if (!lesson) throw badInput('One of the choices names a lesson that is not in this plan.');
    if (lesson.status === 'MOVED') throw badInput('That lesson is no longer on the timetable.');
    if (raw.noCover === true) {
      Object.assign(lesson, { chosenId: null, chosenName: null, status: 'NO_COVER' });
    } else if (raw.teacher !== undefined) {
      if (raw.teacher === null || raw.teacher === '' || raw.teacher === NO_COVER) {
        const none = raw.teacher === NO_COVER;
        Object.assign(lesson, {
          chosenId: null,
          chosenName: null,
          status: none ? 'NO_COVER' : 'OPEN',
        });
      } else {
        const options = (Array.isArray(lesson.options)
          ? lesson.options
          : []) as unknown as CoverOption[];
        const option = options.find((o) => o.id === raw.teacher);
        if (!option) {
          const teacher = teacherOf(app, school, raw.teacher);
          throw badInput(`${personName(teacher.data) || 'That teacher'} is not free at this time.`);
        }
        Object.assign(lesson, { chosenId: option.id, chosenName: option.name, status: 'OPEN' });
      }
    }
    if (raw.note !== undefined) lesson.note = noteOf(raw.note);
  }
  const seen = new Set<string>();
  for (const l of lessons) {
    if (!l.chosenId) continue;
    const slot = `${String(l.chosenId)}@${String(l.period)}`;
    if (seen.has(slot))
      throw badInput(`${String(l.chosenName)} cannot take two lessons at the same time.`);
    seen.add(slot);
  }
  return lessons;
}

function requireProposed(plan: StoredRecord) {
  if (plan.data.status !== 'PROPOSED')
    throw badInput('Only a proposed plan can be changed. Cancel it and plan the day again.');
}

function historyWith(ctx: RequestCtx, claims: TokenClaims, plan: StoredRecord, action: string) {
  const earlier = Array.isArray(plan.data.history) ? plan.data.history : [];
  const at = serverNow(ctx.app).toISOString();
  return [...earlier, { at, action, byName: actorName(ctx, claims), text: null }];
}

function saveCoverPlan(args: Args, ctx: RequestCtx) {
  const claims = requirePlanner(ctx);
  const plan = planOf(ctx, claims, args.id);
  requireProposed(plan);
  const lessons = withChoices(ctx.app, claims.school, plan, args.lessons ?? []);
  return ctx.app.writer.update(plan, {
    lessons,
    history: historyWith(ctx, claims, plan, 'changed'),
  }).data;
}

/** The day's lesson records a plan's lesson stands for (made when the day was opened). */
function lessonRecords(app: App, school: string, plan: RecordData, lesson: RecordData) {
  return app.records
    .list(LESSONS, { school })
    .filter(
      (r) =>
        dayKeyOf(r.data.date) === plan.date &&
        refOf(r.data.teacher) === plan.teacherId &&
        (refOf(r.data.classSection) ?? null) === (lesson.classId ?? null) &&
        periodOf(r.data.period) === periodOf(lesson.period),
    );
}

function lessonText(plan: RecordData, lesson: RecordData) {
  const subject = trimmedText(lesson.subjectName) || 'a lesson';
  const className = trimmedText(lesson.className) || 'a class';
  return `${subject} with ${className} in period ${String(lesson.period ?? '')} on ${String(plan.date)}`;
}

function acceptCoverPlan(args: Args, ctx: RequestCtx) {
  const claims = requirePlanner(ctx);
  const app = ctx.app;
  const plan = planOf(ctx, claims, args.id);
  requireProposed(plan);
  const chosen = withChoices(app, claims.school, plan, args.lessons);
  const lessons = chosen.map((l) =>
    l.status === 'MOVED' ? l : { ...l, status: l.chosenId ? 'COVERED' : 'NO_COVER' },
  );
  const at = serverNow(app).toISOString();
  const byName = actorName(ctx, claims);
  const saved = app.writer.update(plan, {
    lessons,
    status: 'ACCEPTED',
    acceptedAt: at,
    acceptedByName: byName,
    history: historyWith(ctx, claims, plan, 'accepted'),
  });
  for (const lesson of lessons) {
    if (lesson.status !== 'COVERED') continue;
    const teacherName = String(lesson.chosenName ?? '');
    for (const rec of lessonRecords(app, claims.school, saved.data, lesson)) {
      const cover = {
        teacherId: lesson.chosenId,
        teacherName,
        note: lesson.note,
        at,
        byName,
        plan: plan.id,
      };
      app.writer.update(rec, { cover });
      settleItems(ctx, claims, 'COVER', rec.id, `${teacherName} covers it`);
    }
    createNotification(app, claims.school, String(lesson.chosenId), {
      title: 'Please cover a lesson',
      message: `Please cover ${lessonText(saved.data, lesson)} for ${String(saved.data.teacherName ?? 'a teacher')}.${lesson.note ? ` Note: ${String(lesson.note)}` : ''}`,
      type: 'REMINDER',
    });
  }
  app.writer.notify(claims.school, [LESSONS]);
  settleItems(ctx, claims, 'COVER_PLAN', plan.id, 'Plan accepted');
  return saved.data;
}

function cancelCoverPlan(args: Args, ctx: RequestCtx) {
  const claims = requirePlanner(ctx);
  const app = ctx.app;
  const plan = planOf(ctx, claims, args.id);
  if (plan.data.status === 'CANCELLED') throw badInput('This plan is already cancelled.');
  const wasAccepted = plan.data.status === 'ACCEPTED';
  const saved = app.writer.update(plan, {
    status: 'CANCELLED',
    history: historyWith(ctx, claims, plan, 'cancelled'),
  });
  if (wasAccepted) {
    for (const lesson of lessonsOfPlan(saved.data)) {
      if (lesson.status !== 'COVERED' || !lesson.chosenId) continue;
      for (const rec of lessonRecords(app, claims.school, saved.data, lesson)) {
        const cover = rec.data.cover as RecordData | null | undefined;
        if (cover?.plan === plan.id) app.writer.update(rec, { cover: null });
      }
      createNotification(app, claims.school, String(lesson.chosenId), {
        title: 'Cover cancelled',
        message: `You no longer cover ${lessonText(saved.data, lesson)}.`,
        type: 'INFO',
      });
    }
    app.writer.notify(claims.school, [LESSONS]);
  }
  return saved.data;
}

export const lessonCoverFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    lessonCoverOptions: { type: 'LessonCoverOption', resolve: lessonCoverOptions },
    coverPlan: {
      type: 'CoverPlan',
      // A plan that is gone, or another school's, reads as no plan.
      resolve: (args, ctx) => {
        const claims = requirePlanner(ctx);
        const rec = ctx.app.records.get(COVER_PLANS, trimmedText(args.id));
        return rec && !rec.deleted && rec.school === claims.school ? rec.data : null;
      },
    },
  },
  mutation: {
    assignLessonCover: { type: 'PeriodAttendance', resolve: assignLessonCover },
    proposeCoverPlan: { type: 'CoverPlan', resolve: proposeCoverPlan },
    saveCoverPlan: { type: 'CoverPlan', resolve: saveCoverPlan },
    acceptCoverPlan: { type: 'CoverPlan', resolve: acceptCoverPlan },
    cancelCoverPlan: { type: 'CoverPlan', resolve: cancelCoverPlan },
  },
};
