import type { App } from '../../appTypes.js';
import { forbidden, notFound } from '../../graphql/errors.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { sectionLabel } from '../timetables/classTimetables.js';
import { qualityReader } from './qualityActions.js';
import { SCHEMES, teachersOf, TOPICS, weeksOf, WEEKS } from './schemeRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { currentTermId } from '../students/studentPage.js';
import { recordList, trimmedText } from '../platform/input.js';

// What the tracker's coverage and topic readings share: the school's terms, the class sections
// and subjects taught in a term, their scheme and its weeks, the week marks, and who may read
// or mark a row. Leads read every row of the school; a teacher only the rows they teach.

export const MARKS = 'teaching_week_marks';
export const MARK_STATUSES = ['TAUGHT', 'PARTLY', 'NOT_TAUGHT'];
const WEEK_MS = 7 * 86_400_000;

export type Reader = ReturnType<typeof qualityReader>;

const live = (rec: StoredRecord | null | undefined): rec is StoredRecord => !!rec && !rec.deleted;

export function termsOf(app: App, school: string) {
  const current = currentTermId(app, school);
  const sessions = app.records
    .list('sessions', { school })
    .filter(live)
    .sort((a, b) => Number(b.data.year ?? 0) - Number(a.data.year ?? 0));
  const out: RecordData[] = [];
  for (const session of sessions) {
    const year = Number(session.data.year);
    const label = Number.isInteger(year) ? `${year}/${year + 1}` : trimmedText(session.data.year);
    for (const id of termIdsOf(session)) {
      const term = id ? app.records.get('terms', id) : null;
      if (!live(term) || term.school !== school || out.some((t) => t.id === term.id)) continue;
      out.push({
        id: term.id,
        name: trimmedText(term.data.name),
        current: term.id === current,
        sessionId: session.id,
        sessionLabel: label,
        __typename: 'TeachingQualityTerm',
      });
    }
  }
  return out;
}

/** A session's terms are stored as ids or as references. */
const termIdsOf = (session: StoredRecord): (string | null)[] =>
  Array.isArray(session.data.terms) ? session.data.terms.map(idOf) : [];

/** The term asked for, else the current one, else the newest listed. */
export function chosenTerm(app: App, school: string, termId: unknown): StoredRecord | null {
  const wanted = trimmedText(termId);
  if (wanted) {
    const term = app.records.get('terms', wanted);
    if (!live(term) || term.school !== school) throw notFound('Term not found.');
    return term;
  }
  const id = currentTermId(app, school) ?? String(termsOf(app, school)[0]?.id ?? '');
  const term = id ? app.records.get('terms', id) : null;
  return live(term) && term.school === school ? term : null;
}

/** The week of the term the server's clock is in: none before the start or without dates. */
export function currentWeekOf(app: App, term: StoredRecord, totalWeeks: number): number | null {
  const start = Date.parse(String(term.data.start ?? ''));
  if (!Number.isFinite(start)) return null;
  const now = serverNow(app).getTime();
  if (now < start) return null;
  return Math.min(Math.max(totalWeeks, 1), Math.floor((now - start) / WEEK_MS) + 1);
}

export function gradeOfSection(app: App, section: StoredRecord): number | null {
  const cls = app.records.get('classes', idOf(section.data.class) ?? '');
  const grade = Number(cls?.data.classNum);
  return live(cls) && Number.isInteger(grade) ? grade : null;
}

const sectionsOfGrade = (app: App, school: string, grade: number) =>
  app.records
    .list('class_sections', { school })
    .filter((s) => live(s) && gradeOfSection(app, s) === grade);

/** One class section and subject of a term, with its scheme when there is one. */
export interface TeachingRow {
  section: StoredRecord;
  subject: StoredRecord;
  grade: number;
  teachers: string[];
  scheme: StoredRecord | null;
}

function schemeFor(app: App, school: string, term: string, subject: string, grade: number) {
  return (
    app.records
      .list(SCHEMES, { school })
      .find(
        (s) =>
          live(s) &&
          idOf(s.data.term) === term &&
          idOf(s.data.subject) === subject &&
          Number(s.data.classGrade) === grade,
      ) ?? null
  );
}

/** Grades each subject is taught at, from teachers' profiles, assignments and the term's schemes. */
function subjectGrades(app: App, school: string, term: string): Map<string, Set<number>> {
  const out = new Map<string, Set<number>>();
  const add = (subject: string | null, grades: unknown) => {
    if (!subject) return;
    const set = out.get(subject) ?? new Set<number>();
    for (const g of Array.isArray(grades) ? grades : [grades])
      if (Number.isInteger(Number(g))) set.add(Number(g));
    out.set(subject, set);
  };
  for (const t of app.records.list('teachers', { school }).filter(live))
    for (const entry of recordList(t.data.subjects)) add(idOf(entry.subject), entry.classes);
  for (const a of app.records.list('subject_assignments', { school }).filter(live))
    add(idOf(a.data.subject), a.data.classes);
  for (const s of app.records.list(SCHEMES, { school }).filter(live))
    if (idOf(s.data.term) === term) add(idOf(s.data.subject), s.data.classGrade);
  return out;
}

const labelOf = (row: TeachingRow, app: App) => sectionLabel(app, row.section.id);

/** Every class section and subject of the term the reader may see, by class then subject. */
export function teachingRows(app: App, r: Reader, term: StoredRecord): TeachingRow[] {
  const school = r.claims.school;
  const rows: TeachingRow[] = [];
  for (const [subjectId, grades] of subjectGrades(app, school, term.id)) {
    const subject = app.records.get('subjects', subjectId);
    if (!live(subject) || subject.school !== school) continue;
    for (const grade of grades) {
      const teachers = teachersOf(app, school, subjectId, grade);
      const scheme = schemeFor(app, school, term.id, subjectId, grade);
      if (teachers.length === 0 && !scheme) continue;
      if (!r.isLead && !teachers.includes(r.claims.sub)) continue;
      for (const section of sectionsOfGrade(app, school, grade))
        rows.push({ section, subject, grade, teachers, scheme });
    }
  }
  return rows.sort(
    (a, b) =>
      labelOf(a, app).localeCompare(labelOf(b, app)) ||
      trimmedText(a.subject.data.name).localeCompare(trimmedText(b.subject.data.name)),
  );
}

/** The one row of a class section and subject, refused to a reader who may not see it. */
export function teachingRow(
  app: App,
  r: Reader,
  termId: unknown,
  sectionId: unknown,
  subjectId: unknown,
): { term: StoredRecord; row: TeachingRow } {
  const term = chosenTerm(app, r.claims.school, termId);
  if (!term) throw notFound('Term not found.');
  const section = app.records.get('class_sections', trimmedText(sectionId));
  const subject = app.records.get('subjects', trimmedText(subjectId));
  if (!live(section) || section.school !== r.claims.school) throw notFound('Class not found.');
  if (!live(subject) || subject.school !== r.claims.school) throw notFound('Subject not found.');
  const grade = gradeOfSection(app, section);
  if (grade === null) throw notFound('Class not found.');
  const teachers = teachersOf(app, r.claims.school, subject.id, grade);
  if (!r.isLead && !teachers.includes(r.claims.sub))
    throw forbidden('You do not teach this subject to this class.');
  const scheme = schemeFor(app, r.claims.school, term.id, subject.id, grade);
  return { term, row: { section, subject, grade, teachers, scheme } };
}

export const rowLabels = (app: App, row: TeachingRow) => ({
  classLabel: sectionLabel(app, row.section.id),
  subjectName: trimmedText(row.subject.data.name),
});

/** A week is planned when it names a topic or an objective. */
export const isPlanned = (week: StoredRecord) =>
  recordList(week.data.topics).length > 0 || !!trimmedText(week.data.objective);

export function schemeWeeks(app: App, row: TeachingRow): StoredRecord[] {
  return row.scheme ? weeksOf(app, row.scheme).filter(live) : [];
}

export interface WeekTopic {
  id: string;
  title: string;
  strand: string | null;
}

export function weekTopics(app: App, week: StoredRecord): WeekTopic[] {
  return recordList(week.data.topics)
    .map((t) => {
      const topic = app.records.get(TOPICS, idOf(t.topic) ?? '');
      return live(topic)
        ? {
            id: topic.id,
            title: trimmedText(topic.data.title),
            strand: trimmedText(t.strand) || null,
          }
        : null;
    })
    .filter((t): t is WeekTopic => !!t);
}

/** The marks of the class section on the scheme's weeks, by week id. */
export function marksOf(app: App, row: TeachingRow): Map<string, StoredRecord> {
  const weekIds = new Set(schemeWeeks(app, row).map((w) => w.id));
  const out = new Map<string, StoredRecord>();
  for (const m of app.records.list(MARKS, { school: row.section.school ?? '' }))
    if (live(m) && m.data.classSectionId === row.section.id)
      if (weekIds.has(String(m.data.schemeOfWorkWeekId)))
        out.set(String(m.data.schemeOfWorkWeekId), m);
  return out;
}

/** The class's lesson notes in the subject and term: weekly ones by week, and a whole-term one. */
export function notesOf(app: App, row: TeachingRow, term: StoredRecord) {
  const weeks = new Set<number>();
  let whole = false;
  for (const n of app.records.list('lesson_notes', { school: row.section.school ?? '' })) {
    if (!live(n) || idOf(n.data.classSection) !== row.section.id) continue;
    if (idOf(n.data.subject) !== row.subject.id || idOf(n.data.term) !== term.id) continue;
    const week = Number(n.data.weekNumber);
    if (n.data.weekNumber === null || n.data.weekNumber === undefined) whole = true;
    else if (Number.isInteger(week)) weeks.add(week);
  }
  return { weeks, whole };
}

export { WEEKS };
