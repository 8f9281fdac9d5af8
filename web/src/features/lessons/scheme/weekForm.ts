// The week editor's form: what it starts from, whether it differs from the week as opened, and
// the save it makes (the server's input and the row kept on this computer).
import type { SchemeWeek, TopicRef } from './schemeModel';

export interface FormRow {
  strand: string;
  topic: TopicRef | null;
}

export interface WeekForm {
  rows: FormRow[];
  objective: string;
  activities: string;
  resources: string[];
  status: string;
}

export const WEEK_STATUSES = [
  ['EMPTY', 'Empty'],
  ['DRAFT', 'Draft'],
  ['COMPLETE', 'Complete'],
] as const;

export function formOf(week: SchemeWeek): WeekForm {
  const rows = week.topics.length
    ? week.topics.map((r) => ({ strand: r.strand ?? '', topic: r.topic }))
    : [{ strand: '', topic: week.topic }];
  return {
    rows,
    objective: week.objective ?? '',
    activities: week.activities ?? '',
    resources: [...week.resources],
    status: week.status || 'EMPTY',
  };
}

/** The form differs from the week as opened (this keeps the week's lock alive). */
export function hasUnsavedChanges(opened: WeekForm, form: WeekForm): boolean {
  if (opened.rows.length !== form.rows.length) return true;
  const rowsDiffer = opened.rows.some(
    (r, i) =>
      r.strand !== form.rows[i].strand ||
      (r.topic?.id ?? null) !== (form.rows[i].topic?.id ?? null),
  );
  return (
    rowsDiffer ||
    opened.objective !== form.objective ||
    opened.activities !== form.activities ||
    opened.status !== form.status ||
    JSON.stringify(opened.resources) !== JSON.stringify(form.resources)
  );
}

export interface WeekSaveInput {
  id: string;
  topic: string | null;
  topics: Array<{ strand: string | null; topic: string }>;
  objective?: string;
  activities?: string;
  resources: string[];
  status: string;
  baseVersion: number;
}

export interface WeekSave {
  input: WeekSaveInput;
  /** The rows with their whole topics, for the copy kept here. */
  rows: Array<{ strand: string | null; topic: TopicRef }>;
}

export function weekSaveOf(weekId: string, form: WeekForm, baseVersion: unknown): WeekSave {
  if (typeof baseVersion !== 'number' || !Number.isFinite(baseVersion))
    throw new Error('saveWeek: input.baseVersion is required');
  const rows = form.rows
    .filter((r): r is FormRow & { topic: TopicRef } => !!r.topic)
    .map((r) => ({ strand: r.strand.trim() || null, topic: r.topic }));
  const objective = form.objective.trim();
  const activities = form.activities.trim();
  const topic = rows[0]?.topic.id ?? null;
  return {
    input: {
      id: weekId,
      topic,
      topics: rows.map((r) => ({ strand: r.strand, topic: r.topic.id })),
      ...(objective ? { objective } : {}),
      ...(activities ? { activities } : {}),
      resources: form.resources,
      status: form.status === 'EMPTY' && topic ? 'DRAFT' : form.status,
      baseVersion,
    },
    rows,
  };
}

/**
 * The row kept here for an offline save: the base version (what the queued change is sent
 * against) and the week's content. A field the teacher emptied is stored empty, so this copy
 * and the server both lose it, rather than the old text coming back.
 */
export function localWeekOf(save: WeekSave): Record<string, unknown> {
  const { input } = save;
  return {
    id: input.id,
    version: input.baseVersion,
    topics: save.rows,
    objective: input.objective ?? null,
    activities: input.activities ?? null,
    resources: input.resources,
    status: input.status,
  };
}

/** The server's answer as the local row. */
export function weekRowOf(
  week: Record<string, unknown>,
  schoolId: string | null,
  schemeId: string,
) {
  const topics =
    Array.isArray(week.topics) && week.topics.length
      ? (week.topics as Array<{ strand?: string | null; topic: unknown }>).map((r) => ({
          strand: r.strand ?? null,
          topic: r.topic,
        }))
      : week.topic
        ? [{ strand: null, topic: week.topic }]
        : [];
  return {
    id: week.id,
    schoolId,
    schemeOfWorkId: schemeId,
    weekNumber: week.weekNumber,
    topics,
    objective: week.objective ?? null,
    activities: week.activities ?? null,
    resources: Array.isArray(week.resources) ? week.resources : [],
    status: week.status,
    syncStatus: week.syncStatus,
    lockedBy: week.lockedBy ?? null,
    lockedAt: week.lockedAt ?? null,
    lastEditedBy: week.lastEditedBy ?? null,
    lastEditedAt: week.lastEditedAt ?? null,
    version: week.version,
    updatedAt: week.updatedAt,
    createdAt: week.createdAt,
  };
}
