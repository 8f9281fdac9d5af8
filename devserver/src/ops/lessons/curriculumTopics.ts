import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { nationalTopics } from './nationalCurriculum.js';
import { pageOf } from '../platform/paging.js';
import { serverNow } from '../platform/serverClock.js';
import {
  classGradeName,
  gradeOf,
  optionalGradeOf,
  liveOf,
  TOPICS,
  WEEKS,
  type Input,
} from './schemeRecords.js';
import { objectInput, recordList, trimmedText } from '../platform/input.js';

// The school's curriculum topic library: teachers add topics that wait for review, the
// administrator adds, approves, rejects and imports them, and weeks of schemes pick from it.

const STATUSES = ['PENDING_REVIEW', 'APPROVED', 'REJECTED'];

/** Weeks that name each topic, in any strand row. */
function usage(app: App, school: string): Map<string, number> {
  const counts = new Map<string, number>();
  for (const week of app.records.list(WEEKS, { school })) {
    const ids = new Set(recordList(week.data.topics).map((row) => idOf(row.topic)));
    for (const id of ids) if (id) counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  return counts;
}

export function topicView(app: App, topic: StoredRecord, counts?: Map<string, number>) {
  const school = topic.school ?? '';
  return {
    ...topic.data,
    classGradeName: classGradeName(app, school, Number(topic.data.classGrade)),
    usageCount: (counts ?? usage(app, school)).get(topic.id) ?? 0,
    __typename: 'CurriculumTopic',
  } as RecordData;
}

const sameTitle = (a: unknown, b: string) => trimmedText(a).toLowerCase() === b.toLowerCase();

/** The library's topic of that title for the subject and grade, if one is not rejected. */
function topicTitled(app: App, school: string, subject: string, grade: number, title: string) {
  return app.records
    .list(TOPICS, { school })
    .find(
      (t) =>
        idOf(t.data.subject) === subject &&
        Number(t.data.classGrade) === grade &&
        t.data.status !== 'REJECTED' &&
        sameTitle(t.data.title, title),
    );
}

interface NewTopic {
  subject: string;
  classGrade: number;
  title: string;
  objective?: string;
}

/** Adds a topic; the administrator's are approved at once, a teacher's wait for review. */
export function addTopic(
  app: App,
  claims: TokenClaims,
  topic: NewTopic,
  source: string,
): { topic: StoredRecord; created: boolean } {
  const twin = topicTitled(app, claims.school, topic.subject, topic.classGrade, topic.title);
  if (twin) return { topic: twin, created: false };
  const byAdmin = claims.role === 'admin';
  const saved = app.writer.create(TOPICS, claims.school, {
    title: topic.title,
    objective: topic.objective || null,
    subject: topic.subject,
    classGrade: topic.classGrade,
    status: byAdmin ? 'APPROVED' : 'PENDING_REVIEW',
    source,
    contributedBy: byAdmin ? null : claims.sub,
    approvedBy: byAdmin ? claims.school : null,
    approvedAt: byAdmin ? serverNow(app).toISOString() : null,
  });
  return { topic: saved, created: true };
}

/** Moves a pending topic into the library; approving an approved one changes nothing. */
export function approveTopic(app: App, topic: StoredRecord, approver: string): StoredRecord {
  if (topic.data.status === 'APPROVED') return topic;
  return app.writer.update(topic, {
    status: 'APPROVED',
    approvedBy: approver,
    approvedAt: serverNow(app).toISOString(),
  });
}

function subjectOf(app: App, school: string, id: unknown) {
  return liveOf(app, school, 'subjects', id, 'Subject');
}

function curriculumTopics(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const status = trimmedText(input.status);
  const subject = trimmedText(input.subject);
  const grade = optionalGradeOf(input.classGrade);
  const search = trimmedText(input.search).toLowerCase();
  // Teachers pick from the library and from what their colleagues have added, never the rejected.
  const visible = claims.role === 'admin' ? STATUSES : ['APPROVED', 'PENDING_REVIEW'];
  const found = ctx.app.records
    .list(TOPICS, { school: claims.school })
    .filter((t) => visible.includes(String(t.data.status)))
    .filter((t) => !status || t.data.status === status)
    .filter((t) => !subject || idOf(t.data.subject) === subject)
    .filter((t) => grade === null || Number(t.data.classGrade) === grade)
    .filter(
      (t) =>
        !search ||
        trimmedText(t.data.title).toLowerCase().includes(search) ||
        trimmedText(t.data.objective).toLowerCase().includes(search),
    )
    .sort((a, b) => trimmedText(a.data.title).localeCompare(trimmedText(b.data.title)));
  const counts = usage(ctx.app, claims.school);
  const page = pageOf(
    found.map((t) => t.data),
    input,
  );
  return {
    ...page,
    items: page.items.map((d) =>
      topicView(ctx.app, ctx.app.records.get(TOPICS, String(d.id))!, counts),
    ),
  };
}

function newTopicInput(app: App, claims: TokenClaims, input: Input): NewTopic {
  requireOwnSchool(claims, input.school);
  const title = trimmedText(input.title);
  if (!title) throw badInput('A topic needs a title.');
  return {
    subject: subjectOf(app, claims.school, input.subject).id,
    classGrade: gradeOf(input.classGrade),
    title,
    objective: trimmedText(input.objective),
  };
}

function createCurriculumTopic(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const topic = newTopicInput(ctx.app, claims, objectInput(args.input));
  const source = claims.role === 'admin' ? 'ADMIN' : 'TEACHER';
  return topicView(ctx.app, addTopic(ctx.app, claims, topic, source).topic);
}

function bulkImport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const subject = subjectOf(ctx.app, claims.school, input.subject).id;
  const classGrade = gradeOf(input.classGrade);
  const rows = recordList(input.topics)
    .map((r) => ({ title: trimmedText(r.title), objective: trimmedText(r.objective) }))
    .filter((r) => r.title);
  if (!rows.length) throw badInput('There are no topics with a title to import.');
  const added = rows.map(
    (r) => addTopic(ctx.app, claims, { subject, classGrade, ...r }, 'BULK_IMPORT').topic,
  );
  const counts = usage(ctx.app, claims.school);
  return added.map((t) => topicView(ctx.app, t, counts));
}

function importNational(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const subject = subjectOf(ctx.app, claims.school, input.subject);
  const classGrade = gradeOf(input.classGrade);
  const subjectName = trimmedText(input.subjectName) || trimmedText(subject.data.name);
  const classLabel =
    trimmedText(input.classLabel) || classGradeName(ctx.app, claims.school, classGrade);
  const added = nationalTopics(subjectName, classLabel)
    .map((t) => addTopic(ctx.app, claims, { subject: subject.id, classGrade, ...t }, 'NATIONAL'))
    .filter((r) => r.created)
    .map((r) => r.topic);
  const counts = usage(ctx.app, claims.school);
  return added.map((t) => topicView(ctx.app, t, counts));
}

function reviewed(
  ctx: RequestCtx,
  id: unknown,
  change: (claims: TokenClaims, t: StoredRecord) => StoredRecord,
) {
  const claims = requireRole(ctx, 'admin');
  const topic = liveOf(ctx.app, claims.school, TOPICS, id, 'Curriculum topic');
  return topicView(ctx.app, change(claims, topic));
}

function updateTopic(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  return reviewed(ctx, input.id, (claims, topic) => {
    const patch: RecordData = {};
    if (input.title !== undefined) {
      const title = trimmedText(input.title);
      if (!title) throw badInput('A topic needs a title.');
      patch.title = title;
    }
    if (input.objective !== undefined) patch.objective = trimmedText(input.objective) || null;
    if (input.classGrade !== undefined) patch.classGrade = gradeOf(input.classGrade);
    if (input.subject !== undefined)
      patch.subject = subjectOf(ctx.app, claims.school, input.subject).id;
    return ctx.app.writer.update(topic, patch);
  });
}

export const curriculumTopicFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    curriculumTopics: { type: 'CurriculumTopicPage', resolve: curriculumTopics },
  },
  mutation: {
    createCurriculumTopic: { type: 'CurriculumTopic', resolve: createCurriculumTopic },
    approveCurriculumTopic: {
      type: 'CurriculumTopic',
      resolve: (args, ctx) =>
        // The approver is the signed-in administrator, whatever id the request names.
        reviewed(ctx, args.id, (claims, t) => approveTopic(ctx.app, t, claims.school)),
    },
    rejectCurriculumTopic: {
      type: 'CurriculumTopic',
      resolve: (args, ctx) =>
        reviewed(ctx, args.id, (_claims, t) =>
          t.data.status === 'REJECTED' ? t : ctx.app.writer.update(t, { status: 'REJECTED' }),
        ),
    },
    updateCurriculumTopic: { type: 'CurriculumTopic', resolve: updateTopic },
    bulkImportCurriculumTopics: { type: 'CurriculumTopic', resolve: bulkImport },
    importNationalCurriculumTopics: { type: 'CurriculumTopic', resolve: importNational },
  },
};
