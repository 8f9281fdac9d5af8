import { counted } from '@tvh/common/naming/counted';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, GqlError } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import { createNotification } from '../../notifications.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { addTopic, approveTopic, TopicLibrary } from './curriculumTopics.js';
import { requireAuth, requireOwnSchool, requireRole } from '../platform/guard.js';
import { nationalTopics } from './nationalCurriculum.js';
import { pageOf } from '../platform/paging.js';
import { schemeImportMutation } from './schemeImport.js';
import { serverNow } from '../platform/serverClock.js';
import {
  classGradeName,
  gradeOf,
  optionalGradeOf,
  coAuthorsOf,
  isCoAuthor,
  liveOf,
  readableScheme,
  schemeChannel,
  SCHEMES,
  schemeView,
  teachersOf,
  tellScheme,
  tellWeek,
  TOPICS,
  weekChannel,
  weeksOf,
  WEEKS,
  type Input,
} from './schemeRecords.js';
import { objectInput, recordList, trimmedText } from '../platform/input.js';

// Schemes of work: one per subject, class grade and term, written by the teachers of that
// subject and grade together, signed off by each of them and approved (or sent back a week at a
// time) by the administrator.

const DAY_MS = 86_400_000;
/** A term without dates is planned over this many weeks. */
const DEFAULT_WEEKS = 13;

/** The term's length in whole weeks, counting a part week as one. */
function weeksOfTerm(term: RecordData): number {
  const start = Date.parse(String(term.start ?? ''));
  const end = Date.parse(String(term.end ?? ''));
  if (!Number.isFinite(start) || !Number.isFinite(end) || end < start) return DEFAULT_WEEKS;
  return Math.max(1, Math.ceil((Math.floor((end - start) / DAY_MS) + 1) / 7));
}

const coAuthorEntry = (teacher: string): RecordData => ({
  id: newId(),
  teacher,
  signedOff: false,
  signedOffAt: null,
});

function createScheme(
  app: App,
  school: string,
  subject: StoredRecord,
  term: StoredRecord,
  grade: number,
  teachers: string[],
): StoredRecord {
  const className = classGradeName(app, school, grade);
  const totalWeeks = weeksOfTerm(term.data);
  const scheme = app.writer.create(SCHEMES, school, {
    subject: subject.id,
    term: term.id,
    classGrade: grade,
    classGradeName: className,
    displayName: `${trimmedText(subject.data.name)} — ${className} — ${trimmedText(term.data.name)}`,
    status: 'DRAFT',
    totalWeeks,
    coAuthors: teachers.map(coAuthorEntry),
    revisionNotes: [],
    publishedToCalendar: false,
    policy: { sharedAssignments: false, sharedLessonNotes: false },
    approvedBy: null,
    approvedAt: null,
  });
  for (let n = 1; n <= totalWeeks; n++)
    app.writer.create(WEEKS, school, {
      schemeOfWorkId: scheme.id,
      weekNumber: n,
      topics: [],
      topic: null,
      objective: null,
      activities: null,
      resources: [],
      status: 'EMPTY',
      syncStatus: 'SYNCED',
      lockedBy: null,
      lockedAt: null,
      lastEditedBy: null,
      lastEditedAt: null,
    });
  app.writer.notify(school, [WEEKS]);
  return scheme;
}

function getOrCreateSchemeOfWork(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'admin');
  const input = objectInput(args.input);
  const app = ctx.app;
  const school = claims.school;
  const subject = liveOf(app, school, 'subjects', input.subject, 'Subject');
  const term = liveOf(app, school, 'terms', input.term, 'Term');
  const grade = gradeOf(input.classGrade);
  const teachers = teachersOf(app, school, subject.id, grade);
  // The administrator opens any scheme of the school, to fill it from a document or a template.
  if (claims.role === 'teacher' && !teachers.includes(claims.sub))
    throw forbidden("You don't teach this subject at this class grade.");
  const existing = app.records
    .list(SCHEMES, { school })
    .find(
      (s) =>
        s.data.subject === subject.id &&
        s.data.term === term.id &&
        Number(s.data.classGrade) === grade,
    );
  if (!existing) {
    const made = createScheme(app, school, subject, term, grade, teachers);
    tellScheme(app, made);
    return schemeView(app, made);
  }
  // A teacher given the subject since the scheme was made joins its co-authors.
  const missing = teachers.filter((t) => !isCoAuthor(existing, t));
  if (!missing.length) return schemeView(app, existing);
  const joined = app.writer.update(existing, {
    coAuthors: [...coAuthorsOf(existing), ...missing.map(coAuthorEntry)],
  });
  tellScheme(app, joined);
  return schemeView(app, joined);
}

/** Schemes matching the input's subject, class grade, term and status filters. */
function matching(app: App, school: string, input: Input, keep: (s: StoredRecord) => boolean) {
  const subject = trimmedText(input.subject);
  const term = trimmedText(input.term);
  const status = trimmedText(input.status);
  const grade = optionalGradeOf(input.classGrade);
  const list = app.records
    .list(SCHEMES, { school })
    .filter(keep)
    .filter((s) => !subject || s.data.subject === subject)
    .filter((s) => !term || s.data.term === term)
    .filter((s) => !status || s.data.status === status)
    .filter((s) => grade === null || Number(s.data.classGrade) === grade)
    .sort(
      (a, b) => String(a.data.updatedAt).localeCompare(String(b.data.updatedAt)) || a.seq - b.seq,
    );
  const page = pageOf(
    list.map((s) => s.data),
    input,
  );
  return {
    ...page,
    items: page.items.map((d) => schemeView(app, app.records.get(SCHEMES, String(d.id))!)),
  };
}

function signOff(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  if (args.teacherId !== undefined && args.teacherId !== null && args.teacherId !== claims.sub)
    throw forbidden('You can only sign off for yourself.');
  const app = ctx.app;
  const scheme = readableScheme(app, claims, args.id);
  const status = scheme.data.status;
  if (status !== 'DRAFT' && status !== 'REVISION_REQUESTED')
    throw badInput('Only a draft, or a scheme sent back for changes, can be signed off.');
  const open = schemeView(app, scheme).openConflictCount as number;
  if (open > 0) throw badInput(`Resolve ${counted(open, 'conflict')} first.`);
  const now = serverNow(app).toISOString();
  const coAuthors = coAuthorsOf(scheme).map((c) =>
    idOf(c.teacher) === claims.sub ? { ...c, signedOff: true, signedOffAt: now } : c,
  );
  const patch: RecordData = { coAuthors };
  if (coAuthors.every((c) => c.signedOff === true)) {
    patch.status = 'PENDING_ADMIN_APPROVAL';
    // Going back for approval answers the administrator's notes.
    patch.revisionNotes = recordList(scheme.data.revisionNotes).map((n) => ({
      ...n,
      resolved: true,
    }));
  }
  const saved = app.writer.update(scheme, patch);
  tellScheme(app, saved);
  return schemeView(app, saved);
}

function tellCoAuthors(app: App, scheme: StoredRecord, title: string, message: string) {
  for (const c of coAuthorsOf(scheme)) {
    const teacher = idOf(c.teacher);
    if (teacher)
      createNotification(app, scheme.school ?? '', teacher, {
        title,
        message,
        recipientModel: 'Teacher',
        entity: { model: 'SchemeOfWork', id: scheme.id },
      });
  }
}

/** Approves a scheme awaiting approval, with its new topics; throws the reason it cannot. */
function approveScheme(app: App, claims: TokenClaims, scheme: StoredRecord): StoredRecord {
  if (scheme.data.status !== 'PENDING_ADMIN_APPROVAL')
    throw badInput('This scheme of work is not awaiting approval.');
  const open = schemeView(app, scheme).openConflictCount as number;
  if (open > 0)
    throw badInput(`It has ${open} unresolved week ${open === 1 ? 'conflict' : 'conflicts'}.`);
  const used = new Set(
    weeksOf(app, scheme).flatMap((w) => recordList(w.data.topics).map((r) => idOf(r.topic))),
  );
  for (const id of used) {
    const topic = id ? app.records.get(TOPICS, id) : null;
    if (topic && !topic.deleted && topic.data.status === 'PENDING_REVIEW')
      approveTopic(app, topic, claims.school);
  }
  const saved = app.writer.update(scheme, {
    status: 'APPROVED',
    approvedBy: claims.school,
    approvedAt: serverNow(app).toISOString(),
  });
  tellScheme(app, saved);
  tellCoAuthors(
    app,
    saved,
    'Scheme of work approved',
    `${trimmedText(saved.data.displayName)} was approved.`,
  );
  return saved;
}

function approveOne(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const scheme = liveOf(ctx.app, claims.school, SCHEMES, args.id, 'Scheme of work');
  return schemeView(ctx.app, approveScheme(ctx.app, claims, scheme));
}

function approveMany(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  if (!Array.isArray(args.ids)) throw badInput('ids must be a list.');
  const approved: RecordData[] = [];
  const failed: RecordData[] = [];
  for (const id of [...new Set(args.ids.map(String))]) {
    try {
      const scheme = liveOf(ctx.app, claims.school, SCHEMES, id, 'Scheme of work');
      const saved = approveScheme(ctx.app, claims, scheme);
      approved.push({
        id: saved.id,
        status: saved.data.status,
        displayName: saved.data.displayName,
      });
    } catch (err) {
      if (!(err instanceof GqlError)) throw err;
      failed.push({ id, reason: err.message });
    }
  }
  return { approved, failed };
}

function requestRevision(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const app = ctx.app;
  const scheme = liveOf(app, claims.school, SCHEMES, input.id, 'Scheme of work');
  if (scheme.data.status !== 'PENDING_ADMIN_APPROVAL')
    throw badInput('Only a scheme awaiting approval can be sent back for changes.');
  const week = input.week;
  const total = Number(scheme.data.totalWeeks);
  if (typeof week !== 'number' || !Number.isInteger(week) || week < 1 || week > total)
    throw badInput(`The week must be a number from 1 to ${total}.`);
  const comment = trimmedText(input.comment);
  if (!comment) throw badInput('Say what needs to change in this week.');
  const note: RecordData = {
    id: newId(),
    week,
    comment,
    requestedBy: claims.school,
    requestedAt: serverNow(app).toISOString(),
    resolved: false,
  };
  const saved = app.writer.update(scheme, {
    status: 'REVISION_REQUESTED',
    revisionNotes: [...recordList(scheme.data.revisionNotes), note],
    // Each co-author signs off again once the week is mended.
    coAuthors: coAuthorsOf(scheme).map((c) => ({ ...c, signedOff: false, signedOffAt: null })),
  });
  tellScheme(app, saved);
  tellCoAuthors(
    app,
    saved,
    'Scheme of work sent back',
    `${trimmedText(saved.data.displayName)}: week ${week} needs changes. ${comment}`,
  );
  return schemeView(app, saved);
}

const isEmptyWeek = (w: StoredRecord) =>
  recordList(w.data.topics).length === 0 &&
  !idOf(w.data.topic) &&
  (w.data.status ?? 'EMPTY') === 'EMPTY';

/** Fills an untouched scheme's weeks, in order, from the national list of its subject and class. */
function applyTemplate(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'admin');
  const app = ctx.app;
  const scheme = readableScheme(app, claims, args.schemeOfWorkId);
  if (scheme.data.status !== 'DRAFT')
    throw badInput('Only a draft scheme of work can take the national template.');
  const weeks = weeksOf(app, scheme);
  if (!weeks.every(isEmptyWeek))
    throw badInput('The national template fills only a scheme whose weeks are all empty.');
  const subject = app.records.get('subjects', String(scheme.data.subject));
  const national = nationalTopics(
    trimmedText(subject?.data.name),
    trimmedText(scheme.data.classGradeName) ||
      classGradeName(app, claims.school, Number(scheme.data.classGrade)),
  );
  // The national topics belong to the library as it stands; the teacher adds none of their own.
  const asLibrary: TokenClaims = { ...claims, role: 'admin' };
  const library = new TopicLibrary(app, claims.school);
  const filled = national.slice(0, weeks.length).map((t, i) => {
    const { topic } = addTopic(
      app,
      asLibrary,
      { subject: String(scheme.data.subject), classGrade: Number(scheme.data.classGrade), ...t },
      'NATIONAL',
      library,
    );
    const saved = app.writer.update(weeks[i], {
      topics: [{ strand: null, topic: topic.id }],
      topic: topic.id,
      status: 'DRAFT',
      savedFromVersion: weeks[i].data.version ?? 1,
    });
    tellWeek(app, saved);
    return saved.data;
  });
  if (filled.length) tellScheme(app, scheme);
  return filled;
}

function schemeSubscription(channel: (id: string) => string) {
  return (args: Input, ctx: RequestCtx) => {
    const claims = requireAuth(ctx);
    const scheme = readableScheme(ctx.app, claims, args.schemeOfWorkId);
    return channel(scheme.id);
  };
}

export const schemeOfWorkFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
  subscription: RootFields<RequestCtx>;
} = {
  query: {
    schemeOfWork: {
      type: 'SchemeOfWork',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin', 'teacher');
        return schemeView(ctx.app, readableScheme(ctx.app, claims, args.id));
      },
    },
    teacherSchemeOfWorks: {
      type: 'SchemeOfWorkPage',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'teacher');
        return matching(ctx.app, claims.school, objectInput(args.input), (s) =>
          isCoAuthor(s, claims.sub),
        );
      },
    },
    schemeOfWorks: {
      type: 'SchemeOfWorkPage',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const input = objectInput(args.input);
        requireOwnSchool(claims, input.school);
        return matching(ctx.app, claims.school, input, () => true);
      },
    },
  },
  mutation: {
    getOrCreateSchemeOfWork: { type: 'SchemeOfWork', resolve: getOrCreateSchemeOfWork },
    signOffSchemeOfWork: { type: 'SchemeOfWork', resolve: signOff },
    approveSchemeOfWork: { type: 'SchemeOfWork', resolve: approveOne },
    approveSchemesOfWork: { type: 'ApproveSchemesOfWorkResult', resolve: approveMany },
    requestSchemeOfWorkRevision: { type: 'SchemeOfWork', resolve: requestRevision },
    applyNationalCurriculumTemplate: { type: 'SchemeOfWorkWeek', resolve: applyTemplate },
    ...schemeImportMutation,
  },
  subscription: {
    schemeOfWorkUpdated: { type: 'SchemeOfWork', resolve: schemeSubscription(schemeChannel) },
    schemeOfWorkWeekUpdated: {
      type: 'SchemeOfWorkWeek',
      resolve: schemeSubscription(weekChannel),
    },
  },
};
