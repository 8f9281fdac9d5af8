import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { versionOf } from '../../recordWriter.js';
import { idOf } from '../platform/schoolRecords.js';
import { addTopic, TopicLibrary } from './curriculumTopics.js';
import { TOPIC_OBJECTIVE_MAX, TOPIC_TITLE_MAX } from '@tvh/common/lessons/curriculumTopicLimits';
import { requireRole } from '../platform/guard.js';
import {
  gradeOf,
  isCoAuthor,
  liveOf,
  SCHEMES,
  TOPICS,
  weeksOf,
  type Input,
} from './schemeRecords.js';
import { saveWeek, weekEditRefusal } from './schemeWeeks.js';
import { objectInput, recordList, trimmedText } from '../platform/input.js';

// Filling a scheme of work from what teachers wrote in their lesson notes: only the empty parts
// of weeks, only while the scheme may be edited, and new topics wait for the administrator.

function schemeFor(app: App, school: string, subject: string, grade: number, term: string) {
  return (
    app.records
      .list(SCHEMES, { school })
      .find(
        (s) =>
          s.data.subject === subject && s.data.term === term && Number(s.data.classGrade) === grade,
      ) ?? null
  );
}

function topicTitleOf(app: App, week: RecordData): string | null {
  const id = idOf(week.topic) ?? idOf(recordList(week.topics)[0]?.topic);
  const topic = id ? app.records.get(TOPICS, id) : null;
  return topic && !topic.deleted ? trimmedText(topic.data.title) || null : null;
}

function statusNote(scheme: StoredRecord | null, claims: TokenClaims): string | null {
  if (!scheme) return 'No scheme of work has been started for this subject, class and term yet.';
  if (!isCoAuthor(scheme, claims.sub))
    return 'You are not one of the teachers of this scheme of work.';
  const status = scheme.data.status;
  if (status === 'DRAFT' || status === 'REVISION_REQUESTED') return null;
  return 'The scheme of work is awaiting approval or approved, so it is not filled from notes.';
}

function fillStatus(app: App, claims: TokenClaims, scheme: StoredRecord | null): RecordData {
  const note = statusNote(scheme, claims);
  const weeks = scheme
    ? weeksOf(app, scheme).map((w) => {
        const topicTitle = topicTitleOf(app, w.data);
        const objective = trimmedText(w.data.objective) || null;
        return {
          weekNumber: Number(w.data.weekNumber),
          topicTitle,
          objective,
          needsTopic: !topicTitle,
          needsObjective: !objective,
          editable: !note && weekEditRefusal(app, claims, w) === null,
        };
      })
    : [];
  return {
    schemeId: scheme?.id ?? null,
    status: scheme?.data.status ?? null,
    editable: !note,
    note,
    totalWeeks: scheme ? Number(scheme.data.totalWeeks) || weeks.length : 0,
    weeks,
    __typename: 'SchemeFillStatus',
  };
}

function located(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const subject = liveOf(
    ctx.app,
    claims.school,
    'subjects',
    trimmedText(args.subject),
    'Subject',
  ).id;
  const term = liveOf(ctx.app, claims.school, 'terms', trimmedText(args.term), 'Term').id;
  const grade = gradeOf(args.classGrade);
  return {
    claims,
    subject,
    term,
    grade,
    scheme: schemeFor(ctx.app, claims.school, subject, grade, term),
  };
}

function schemeWeeksToFill(args: Input, ctx: RequestCtx) {
  const { claims, scheme } = located(args, ctx);
  return fillStatus(ctx.app, claims, scheme);
}

interface Skip {
  weekNumber: number;
  reason: string;
}

function fillOne(
  app: App,
  claims: TokenClaims,
  ids: { subject: string; grade: number; library: TopicLibrary },
  week: StoredRecord,
  row: Input,
): Skip | null {
  const n = Number(week.data.weekNumber);
  const refusal = weekEditRefusal(app, claims, week);
  if (refusal) return { weekNumber: n, reason: refusal };
  const topic = trimmedText(row.topic).slice(0, TOPIC_TITLE_MAX);
  const objective = trimmedText(row.objective).slice(0, TOPIC_OBJECTIVE_MAX);
  const changes: RecordData = {};
  if (topic && !topicTitleOf(app, week.data)) {
    const made = addTopic(
      app,
      claims,
      { subject: ids.subject, classGrade: ids.grade, title: topic, objective },
      'LESSON_NOTE',
      ids.library,
    );
    changes.topic = made.topic.id;
    changes.topics = [{ strand: null, topic: made.topic.id }];
  }
  if (objective && !trimmedText(week.data.objective)) changes.objective = objective;
  if (!Object.keys(changes).length)
    return { weekNumber: n, reason: `Week ${n} already has what was sent.` };
  saveWeek(app, claims, week, changes, versionOf(week));
  return null;
}

function fillSchemeWeeks(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, subject, grade, scheme } = located(input, ctx);
  const filled: number[] = [];
  const skipped: Skip[] = [];
  const note = statusNote(scheme, claims);
  const library = new TopicLibrary(ctx.app, claims.school);
  for (const raw of Array.isArray(input.weeks) ? input.weeks : []) {
    const row = objectInput(raw);
    const n = Number(row.weekNumber);
    if (!trimmedText(row.topic) && !trimmedText(row.objective)) continue;
    if (note || !scheme) {
      skipped.push({ weekNumber: n, reason: note ?? '' });
      continue;
    }
    const week = weeksOf(ctx.app, scheme).find((w) => Number(w.data.weekNumber) === n);
    const skip = week
      ? fillOne(ctx.app, claims, { subject, grade, library }, week, row)
      : { weekNumber: n, reason: `Week ${n} is not in the scheme of work.` };
    if (skip) skipped.push(skip);
    else filled.push(n);
  }
  if (filled.length) ctx.app.writer.notify(claims.school, [TOPICS]);
  return { filled, skipped, status: fillStatus(ctx.app, claims, scheme) };
}

export const schemeFillFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schemeWeeksToFill: { type: 'SchemeFillStatus', resolve: schemeWeeksToFill },
  },
  mutation: {
    fillSchemeWeeks: { type: 'FillSchemeWeeksResult', resolve: fillSchemeWeeks },
  },
};
