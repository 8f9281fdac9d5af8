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
import { importProblem, topicTextProblem } from '@tvh/common/lessons/curriculumTopicLimits';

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
  return topicViews(app, [topic], counts)[0];
}

/** Topics as answers carry them, the weeks counted and each grade named once for them all. */
function topicViews(
  app: App,
  topics: readonly StoredRecord[],
  counts?: Map<string, number>,
): RecordData[] {
  const names = new Map<string, string>();
  const nameOf = (school: string, grade: number) => {
    const key = `${school}\u0000${grade}`;
    let name = names.get(key);
    if (name === undefined) names.set(key, (name = classGradeName(app, school, grade)));
    return name;
  };
  return topics.map((topic) => {
    const school = topic.school ?? '';
    counts ??= usage(app, school);
    return {
      ...topic.data,
      classGradeName: nameOf(school, Number(topic.data.classGrade)),
      usageCount: counts.get(topic.id) ?? 0,
      __typename: 'CurriculumTopic',
    } as RecordData;
  });
}

/** The key a topic's title is looked up by: the same title for a subject and grade is a twin. */
const titleKey = (subject: unknown, grade: unknown, title: unknown) =>
  `${idOf(subject) ?? ''}\u0000${Number(grade)}\u0000${trimmedText(title).toLowerCase()}`;

/**
 * The school's library by subject, grade and title: read once, then kept in step with the
 * writes made since (its own and other requests'), so a twin is found without listing the
 * library again for every row of an import. A rejected topic is no twin.
 */
export class TopicLibrary {
  private readonly byKey = new Map<string, Map<string, StoredRecord>>();
  private readonly keyOfId = new Map<string, string>();
  private seenSeq = 0;

  constructor(
    private readonly app: App,
    private readonly school: string,
  ) {
    this.take(app.records.list(TOPICS, { school }), true);
  }

  /** Takes in the topics written since the library last read the store. */
  catchUp(): void {
    const since = { school: this.school, afterSeq: this.seenSeq, includeDeleted: true };
    this.take(this.app.records.list(TOPICS, since), true);
  }

  /** The library's first topic of that title for the subject and grade, if one is kept. */
  find(subject: string, grade: number, title: string): StoredRecord | undefined {
    let first: StoredRecord | undefined;
    for (const t of this.byKey.get(titleKey(subject, grade, title))?.values() ?? [])
      if (!first || t.seq < first.seq) first = t;
    return first;
  }

  /** A topic this request has just written. */
  add(topic: StoredRecord): void {
    this.take([topic], false);
  }

  private take(topics: readonly StoredRecord[], read: boolean): void {
    for (const t of topics) {
      if (read) this.seenSeq = Math.max(this.seenSeq, t.seq);
      const was = this.keyOfId.get(t.id);
      if (was !== undefined) this.byKey.get(was)?.delete(t.id);
      this.keyOfId.delete(t.id);
      if (t.deleted || t.data.status === 'REJECTED') continue;
      const key = titleKey(t.data.subject, t.data.classGrade, t.data.title);
      let held = this.byKey.get(key);
      if (!held) this.byKey.set(key, (held = new Map()));
      held.set(t.id, t);
      this.keyOfId.set(t.id, key);
    }
  }
}

/** Refuses in words a title or objective no topic may have, as every path that keeps one does. */
export function requireTopicText(title: string, objective = ''): void {
  const problem = topicTextProblem(title, objective);
  if (problem) throw badInput(problem);
}

interface NewTopic {
  subject: string;
  classGrade: number;
  title: string;
  objective?: string;
}

/**
 * Adds a topic; the administrator's are approved at once, a teacher's wait for review. A caller
 * adding many hands the same library to each.
 */
export function addTopic(
  app: App,
  claims: TokenClaims,
  topic: NewTopic,
  source: string,
  library: TopicLibrary = new TopicLibrary(app, claims.school),
): { topic: StoredRecord; created: boolean } {
  requireTopicText(topic.title, topic.objective);
  const twin = library.find(topic.subject, topic.classGrade, topic.title);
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
  library.add(saved);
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
  const page = pageOf(
    found.map((t) => t.data),
    input,
  );
  const shown = page.items.map((d) => ctx.app.records.get(TOPICS, String(d.id))!);
  return { ...page, items: topicViews(ctx.app, shown, usage(ctx.app, claims.school)) };
}

function newTopicInput(app: App, claims: TokenClaims, input: Input): NewTopic {
  requireOwnSchool(claims, input.school);
  const title = trimmedText(input.title);
  const objective = trimmedText(input.objective);
  requireTopicText(title, objective);
  return {
    subject: subjectOf(app, claims.school, input.subject).id,
    classGrade: gradeOf(input.classGrade),
    title,
    objective,
  };
}

function createCurriculumTopic(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const topic = newTopicInput(ctx.app, claims, objectInput(args.input));
  const source = claims.role === 'admin' ? 'ADMIN' : 'TEACHER';
  return topicView(ctx.app, addTopic(ctx.app, claims, topic, source).topic);
}

/** Rows written between two turns of the server's event loop, so other schools are not held. */
const IMPORT_BATCH = 100;

/** Lets the requests that came in meanwhile run before the next batch. */
const otherRequestsFirst = () => new Promise<void>((resolve) => setImmediate(resolve));

/**
 * A file's topics, each kept as a topic added by hand is (its limits, its twin found through
 * the library), every row checked before any is written, and written in batches that leave the
 * server to other requests in between.
 */
async function bulkImport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const subject = subjectOf(ctx.app, claims.school, input.subject).id;
  const classGrade = gradeOf(input.classGrade);
  const rows = recordList(input.topics)
    .map((r) => ({ title: trimmedText(r.title), objective: trimmedText(r.objective) }))
    .filter((r) => r.title);
  if (!rows.length) throw badInput('There are no topics with a title to import.');
  const problem = importProblem(rows);
  if (problem) throw badInput(problem);
  const library = new TopicLibrary(ctx.app, claims.school);
  const added: StoredRecord[] = [];
  for (let from = 0; from < rows.length; from += IMPORT_BATCH) {
    if (from > 0) {
      await otherRequestsFirst();
      library.catchUp();
    }
    ctx.app.db.transaction(() => {
      for (const r of rows.slice(from, from + IMPORT_BATCH))
        added.push(
          addTopic(ctx.app, claims, { subject, classGrade, ...r }, 'BULK_IMPORT', library).topic,
        );
    })();
  }
  return topicViews(ctx.app, added);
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
  const library = new TopicLibrary(ctx.app, claims.school);
  const added = nationalTopics(subjectName, classLabel)
    .map((t) =>
      addTopic(ctx.app, claims, { subject: subject.id, classGrade, ...t }, 'NATIONAL', library),
    )
    .filter((r) => r.created)
    .map((r) => r.topic);
  return topicViews(ctx.app, added);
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
    if (input.title !== undefined) patch.title = trimmedText(input.title);
    if (input.objective !== undefined) patch.objective = trimmedText(input.objective) || null;
    requireTopicText(
      trimmedText(patch.title ?? topic.data.title),
      trimmedText(patch.objective ?? topic.data.objective),
    );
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
