import { counted } from '@tvh/common/naming/counted';
import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { personName } from './lessonObservations.js';
import { qualityReader } from './qualityActions.js';
import { type Input } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import {
  chosenTerm,
  currentWeekOf,
  isPlanned,
  MARK_STATUSES,
  MARKS,
  marksOf,
  notesOf,
  rowLabels,
  schemeWeeks,
  teachingRow,
  teachingRows,
  termsOf,
  weekTopics,
  WEEKS,
  type Reader,
  type TeachingRow,
} from './teachingRows.js';
import { objectInput, trimmedText } from '../platform/input.js';

// What each class was planned and marked as taught, subject by subject: the coverage table,
// one class's weeks, and the teacher's mark on a week. Every reading is worked out here from
// the school's own records, so two computers always read the same sentence.

const MAX_NOTE = 1000;
const DAY_MS = 86_400_000;

interface Tally {
  planned: number;
  due: number;
  taught: number;
  partly: number;
  notTaught: number;
  notMarked: number;
}

function tally(app: App, row: TeachingRow, current: number | null): Tally {
  const marks = marksOf(app, row);
  const out: Tally = { planned: 0, due: 0, taught: 0, partly: 0, notTaught: 0, notMarked: 0 };
  for (const week of schemeWeeks(app, row)) {
    if (!isPlanned(week)) continue;
    out.planned += 1;
    const status = marks.get(week.id)?.data.status;
    if (status === 'TAUGHT') out.taught += 1;
    else if (status === 'PARTLY') out.partly += 1;
    else if (status === 'NOT_TAUGHT') out.notTaught += 1;
    const due = current !== null && Number(week.data.weekNumber) <= current;
    if (due) out.due += 1;
    if (due && !status) out.notMarked += 1;
  }
  return out;
}

/** The row's sentence: how far the plan is taught, and what waits for a mark. */
export function coverageReading(hasScheme: boolean, current: number | null, t: Tally): string {
  if (!hasScheme) return 'No scheme of work, so there is nothing to mark as taught.';
  if (t.planned === 0) return 'The scheme of work has no week planned yet.';
  if (current === null) return `The term has not started; ${counted(t.planned, 'week')} planned.`;
  const parts = [`${counted(t.taught, 'week')} marked taught`];
  if (t.partly) parts.push(`${t.partly} partly`);
  if (t.notTaught) parts.push(`${t.notTaught} not taught`);
  if (t.notMarked) parts.push(`${t.notMarked} due and not marked`);
  const due = `${counted(t.due, 'planned week')} ${t.due === 1 ? 'is' : 'are'} due`;
  return `By week ${current}, ${due}: ${parts.join(', ')}.`;
}

function coverageRow(app: App, term: StoredRecord, row: TeachingRow): RecordData {
  const weeks = schemeWeeks(app, row);
  const current = row.scheme ? currentWeekOf(app, term, weeks.length) : null;
  const t = tally(app, row, current);
  const notes = notesOf(app, row, term);
  return {
    id: `${row.section.id}:${row.subject.id}`,
    classSectionId: row.section.id,
    subjectId: row.subject.id,
    ...rowLabels(app, row),
    teacherNames: row.teachers.map((id) => personName(app, id)).filter(Boolean),
    schemeId: row.scheme?.id ?? null,
    schemeStatus: row.scheme ? trimmedText(row.scheme.data.status) || 'DRAFT' : null,
    plannedWeeks: t.planned,
    currentWeek: current,
    dueWeeks: t.due,
    taught: t.taught,
    partly: t.partly,
    notTaught: t.notTaught,
    notMarked: t.notMarked,
    lessonNotes: notes.weeks.size,
    termLessonNote: notes.whole,
    reading: coverageReading(!!row.scheme, current, t),
    __typename: 'TeachingCoverageRow',
  };
}

function coverageNotes(term: StoredRecord): string[] {
  const notes = [
    'A subject is listed for every class of the grades its teachers are assigned to, and for every class of a grade with a scheme of work this term.',
    'A week is planned when the scheme names a topic or an objective for it; a planned week is due from the start of that week of the term.',
  ];
  if (!Number.isFinite(Date.parse(String(term.data.start ?? ''))))
    notes.push('This term has no start date, so no week is counted as due.');
  return notes;
}

function teachingCoverage(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const app = ctx.app;
  const terms = termsOf(app, r.claims.school);
  const term = chosenTerm(app, r.claims.school, args.termId);
  return {
    termId: term?.id ?? null,
    termName: term ? trimmedText(term.data.name) : null,
    terms: terms as Json[],
    rows: term ? teachingRows(app, r, term).map((row) => coverageRow(app, term, row)) : [],
    dataNotes: term ? coverageNotes(term) : ['The school has no term yet.'],
    __typename: 'TeachingCoverage',
  };
}

function markView(app: App, mark: StoredRecord | undefined): RecordData | null {
  if (!mark) return null;
  return {
    status: mark.data.status,
    taughtOn: mark.data.taughtOn ?? null,
    note: mark.data.note ?? '',
    markedByName: personName(app, mark.data.markedById) || null,
    markedAt: mark.data.markedAt ?? null,
    __typename: 'TeachingWeekMark',
  };
}

function weekView(
  app: App,
  week: StoredRecord,
  current: number | null,
  notes: { weeks: Set<number>; whole: boolean },
  mark: StoredRecord | undefined,
): RecordData {
  const weekNumber = Number(week.data.weekNumber);
  const planned = isPlanned(week);
  const weekly = notes.weeks.has(weekNumber);
  return {
    id: week.id,
    weekNumber,
    topics: weekTopics(app, week) as unknown as Json,
    objective: trimmedText(week.data.objective) || null,
    planned,
    due: planned && current !== null && weekNumber <= current,
    hasLessonNote: weekly || notes.whole,
    lessonNote: weekly ? 'WEEK' : notes.whole ? 'TERM' : null,
    mark: markView(app, mark),
    __typename: 'TeachingWeek',
  };
}

const canMarkRow = (r: Reader, row: TeachingRow) =>
  r.isTeacher && row.teachers.includes(r.claims.sub);

function teachingWeeks(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const app = ctx.app;
  const { term, row } = teachingRow(app, r, args.termId, args.classSectionId, args.subjectId);
  const weeks = schemeWeeks(app, row);
  const current = row.scheme ? currentWeekOf(app, term, weeks.length) : null;
  const notes = notesOf(app, row, term);
  const marks = marksOf(app, row);
  return {
    termName: trimmedText(term.data.name),
    ...rowLabels(app, row),
    schemeId: row.scheme?.id ?? null,
    schemeStatus: row.scheme ? trimmedText(row.scheme.data.status) || 'DRAFT' : null,
    currentWeek: current,
    canMark: canMarkRow(r, row),
    weeks: weeks.map((w) => weekView(app, w, current, notes, marks.get(w.id))) as Json[],
    __typename: 'TeachingWeeks',
  };
}

/** The day a week was taught: a real time no later than tomorrow on the server's calendar. */
function taughtOnOf(app: App, value: unknown): string {
  const at = typeof value === 'string' && value ? new Date(value) : null;
  if (!at || Number.isNaN(at.getTime())) throw badInput('Choose the day it was taught.');
  // A day chosen east of Greenwich is sent as its noon UTC, which may be tomorrow here.
  const latest = new Date(serverNow(app).toISOString().slice(0, 10)).getTime() + 2 * DAY_MS;
  if (at.getTime() >= latest) throw badInput('The day it was taught cannot be in the future.');
  return at.toISOString();
}

function markWeekTaught(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const app = ctx.app;
  const input = objectInput(args.input);
  const week = app.records.get(WEEKS, trimmedText(input.schemeOfWorkWeekId));
  if (!week || week.deleted || week.school !== r.claims.school)
    throw notFound('Scheme week not found.');
  const scheme = app.records.get('schemes_of_work', String(week.data.schemeOfWorkId));
  if (!scheme || scheme.deleted) throw notFound('Scheme week not found.');
  const { term, row } = teachingRow(
    app,
    r,
    scheme.data.term,
    input.classSectionId,
    scheme.data.subject,
  );
  if (row.scheme?.id !== scheme.id) throw badInput('This week is not in this class’s scheme.');
  if (!canMarkRow(r, row))
    throw forbidden('Only a teacher of this subject for this class marks its weeks.');
  if (!isPlanned(week)) throw badInput('Nothing is planned for this week, so it cannot be marked.');
  const status =
    input.status === null || input.status === undefined ? null : trimmedText(input.status);
  if (status !== null && !MARK_STATUSES.includes(status))
    throw badInput('A week is marked taught, partly taught or not taught.');
  const note = trimmedText(input.note);
  if (note.length > MAX_NOTE) throw badInput(`Keep the note to ${MAX_NOTE} characters.`);
  const existing = marksOf(app, row).get(week.id);
  if (status === null) {
    if (existing) app.writer.remove(existing);
  } else {
    const fields: RecordData = {
      schemeOfWorkWeekId: week.id,
      classSectionId: row.section.id,
      status,
      taughtOn: status === 'NOT_TAUGHT' ? null : taughtOnOf(app, input.taughtOn),
      note: note || null,
      markedById: r.claims.sub,
      markedAt: serverNow(app).toISOString(),
    };
    if (existing) app.writer.update(existing, fields);
    else app.writer.create(MARKS, r.claims.school, fields);
  }
  const current = currentWeekOf(app, term, schemeWeeks(app, row).length);
  return weekView(app, week, current, notesOf(app, row, term), marksOf(app, row).get(week.id));
}

export const teachingCoverageFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    teachingCoverage: { type: 'TeachingCoverage', resolve: teachingCoverage },
    teachingWeeks: { type: 'TeachingWeeks', resolve: teachingWeeks },
  },
  mutation: {
    markWeekTaught: { type: 'TeachingWeek', resolve: markWeekTaught },
  },
};
