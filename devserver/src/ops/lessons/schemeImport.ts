import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { addTopic, TopicLibrary } from './curriculumTopics.js';
import { topicTextProblem } from '@tvh/common/lessons/curriculumTopicLimits';
import { requireRole } from '../platform/guard.js';
import { liveOf, SCHEMES, tellScheme, tellWeek, weeksOf, type Input } from './schemeRecords.js';
import { objectInput, recordList, trimmedText } from '../platform/input.js';

// A scheme of work read from the school's own document on the administrator's computer: its
// weeks fill a scheme none of whose weeks has content yet, each title taken from the library of
// the subject and grade when it is there and added to it, approved, when it is not.

interface ImportedTopic {
  strand: string | null;
  title: string;
  objective: string;
}

const hasContent = (week: StoredRecord) =>
  recordList(week.data.topics).length > 0 ||
  !!idOf(week.data.topic) ||
  !!trimmedText(week.data.objective) ||
  !!trimmedText(week.data.activities) ||
  (Array.isArray(week.data.resources) && week.data.resources.length > 0);

function topicsOf(raw: unknown, weekNumber: number): ImportedTopic[] {
  if (!Array.isArray(raw)) throw badInput(`Week ${weekNumber}: topics must be a list.`);
  return raw.map((entry) => {
    const topic = objectInput(entry);
    const title = trimmedText(topic.title);
    if (!title) throw badInput(`Week ${weekNumber}: every topic needs a title.`);
    const objective = trimmedText(topic.objective);
    const problem = topicTextProblem(title, objective);
    if (problem) throw badInput(`Week ${weekNumber}: ${problem}`);
    return { strand: trimmedText(topic.strand) || null, title, objective };
  });
}

/** The input's weeks by number, topics of a number given twice joined in order. */
function weeksByNumber(raw: unknown): Map<number, ImportedTopic[]> {
  if (!Array.isArray(raw)) throw badInput('weeks must be a list.');
  const byNumber = new Map<number, ImportedTopic[]>();
  for (const entry of raw) {
    const week = objectInput(entry);
    const n = week.weekNumber;
    if (typeof n !== 'number' || !Number.isInteger(n) || n < 1)
      throw badInput('Every week needs a week number from 1.');
    byNumber.set(n, [...(byNumber.get(n) ?? []), ...topicsOf(week.topics, n)]);
  }
  return byNumber;
}

function applySchemeOfWorkImport(args: Input, ctx: RequestCtx): RecordData[] {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const app = ctx.app;
  const scheme = liveOf(app, claims.school, SCHEMES, input.schemeOfWorkId, 'Scheme of work');
  const imported = weeksByNumber(input.weeks);
  const weeks = weeksOf(app, scheme);
  if (weeks.some(hasContent)) return [];
  const subject = String(scheme.data.subject);
  const classGrade = Number(scheme.data.classGrade);
  const filled: RecordData[] = [];
  const library = new TopicLibrary(app, claims.school);
  for (const week of weeks) {
    const n = Number(week.data.weekNumber);
    const topics = imported.get(n);
    if (!topics?.length || n > Number(scheme.data.totalWeeks)) continue;
    const rows = topics.map((t) => ({
      strand: t.strand,
      topic: addTopic(app, claims, { subject, classGrade, ...t }, 'BULK_IMPORT', library).topic.id,
    }));
    const objectives = topics.map((t) => t.objective).filter(Boolean);
    const saved = app.writer.update(week, {
      topics: rows,
      topic: rows[0].topic,
      objective: objectives.length ? objectives.join('\n') : null,
      status: 'DRAFT',
      savedFromVersion: week.data.version ?? 1,
    });
    tellWeek(app, saved);
    filled.push({ ...saved.data, __typename: 'SchemeOfWorkWeek' });
  }
  if (filled.length) tellScheme(app, scheme);
  return filled;
}

export const schemeImportMutation = {
  applySchemeOfWorkImport: { type: 'SchemeOfWorkWeek', resolve: applySchemeOfWorkImport },
};
