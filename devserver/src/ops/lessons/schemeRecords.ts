import type { App } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { objectInput, recordList } from '../platform/input.js';

// What the scheme-of-work operations share: the stores, the co-author rule, the views the
// answers are projected from, and the live channels every change is told on.

export type Input = Record<string, unknown>;

/** A scheme lives only here; its weeks are also a store the school's computers keep. */
export const SCHEMES = 'schemes_of_work';
export const WEEKS = 'scheme_of_work_weeks';
export const TOPICS = 'curriculum_topics';

export const schemeChannel = (scheme: string) => `schemeOfWorkUpdated:${scheme}`;
export const weekChannel = (scheme: string) => `schemeOfWorkWeekUpdated:${scheme}`;

/** A class grade from the input: a whole number from 0. */
export function gradeOf(value: unknown): number {
  const n = typeof value === 'string' && value.trim() ? Number(value) : value;
  if (typeof n !== 'number' || !Number.isInteger(n) || n < 0)
    throw badInput('The class grade must be a whole number.');
  return n;
}

/** A grade filter: none when the input leaves it out. */
export const optionalGradeOf = (value: unknown): number | null =>
  value === undefined || value === null ? null : gradeOf(value);

/** A live record of the school, or a not-found error naming what was looked for. */
export function liveOf(
  app: App,
  school: string,
  store: string,
  id: unknown,
  what: string,
): StoredRecord {
  const rec = typeof id === 'string' && id ? app.records.get(store, id) : null;
  if (!rec || rec.deleted || rec.school !== school) throw notFound(`${what} not found.`);
  return rec;
}

/** A class grade's name: its live class, else the education system's entry, else "Class <n>". */
export function classGradeName(app: App, school: string, grade: number): string {
  const cls = app.records
    .list('classes', { school })
    .find((c) => Number(c.data.classNum) === grade && c.data.status !== 'RETIRED');
  if (cls && typeof cls.data.name === 'string' && cls.data.name) return cls.data.name;
  const system = objectInput(app.records.get('schools', school)?.data.educationSystem);
  const entry = Array.isArray(system.classes) ? system.classes[grade] : undefined;
  return typeof entry === 'string' && entry ? entry : `Class ${grade}`;
}

const teachesGrade = (classes: unknown, grade: number) =>
  Array.isArray(classes) && classes.some((c) => Number(c) === grade);

/** The teachers who teach the subject at the class grade, by their profile or an assignment. */
export function teachersOf(app: App, school: string, subject: string, grade: number): string[] {
  const ids = new Set<string>();
  const live = new Map(app.records.list('teachers', { school }).map((t) => [t.id, t]));
  for (const t of live.values())
    for (const entry of recordList(t.data.subjects))
      if (idOf(entry.subject) === subject && teachesGrade(entry.classes, grade)) ids.add(t.id);
  for (const a of app.records.list('subject_assignments', { school })) {
    const teacher = idOf(a.data.teacher);
    if (teacher && live.has(teacher) && idOf(a.data.subject) === subject)
      if (teachesGrade(a.data.classes, grade)) ids.add(teacher);
  }
  return [...ids];
}

export const coAuthorsOf = (scheme: StoredRecord) => recordList(scheme.data.coAuthors);

export function isCoAuthor(scheme: StoredRecord, teacher: string): boolean {
  return coAuthorsOf(scheme).some((c) => idOf(c.teacher) === teacher);
}

/** The scheme of the caller's school that the caller may read: the administrator, or a co-author. */
export function readableScheme(app: App, claims: TokenClaims, id: unknown): StoredRecord {
  const scheme = liveOf(app, claims.school, SCHEMES, id, 'Scheme of work');
  if (claims.role === 'admin') return scheme;
  if (claims.role === 'teacher' && isCoAuthor(scheme, claims.sub)) return scheme;
  throw forbidden('You are not a co-author of this scheme of work.');
}

/** The scheme's weeks in week order. */
export function weeksOf(app: App, scheme: StoredRecord): StoredRecord[] {
  return app.records
    .list(WEEKS, { school: scheme.school })
    .filter((w) => w.data.schemeOfWorkId === scheme.id)
    .sort((a, b) => Number(a.data.weekNumber) - Number(b.data.weekNumber));
}

/** The scheme with the fields worked out from its weeks and co-authors. */
export function schemeView(app: App, scheme: StoredRecord): RecordData {
  const weeks = weeksOf(app, scheme);
  const coAuthors = coAuthorsOf(scheme);
  return {
    ...scheme.data,
    completedWeeks: weeks.filter((w) => w.data.status === 'COMPLETE').length,
    openConflictCount: weeks.filter((w) => w.data.syncStatus === 'CONFLICT').length,
    allSignedOff: coAuthors.length > 0 && coAuthors.every((c) => c.signedOff === true),
    __typename: 'SchemeOfWork',
  };
}

/** Tells the scheme's open pages about it, and the school's computers about its weeks' store. */
export function tellScheme(app: App, scheme: StoredRecord): void {
  app.pubsub.publish(schemeChannel(scheme.id), schemeView(app, scheme));
}

export function tellWeek(app: App, week: StoredRecord): void {
  const scheme = String(week.data.schemeOfWorkId);
  app.pubsub.publish(weekChannel(scheme), { ...week.data, __typename: 'SchemeOfWorkWeek' });
  app.writer.notify(week.school, [WEEKS]);
}

/** The person a week names as its editor or lock holder. */
export function personOf(app: App, id: string): RecordData {
  const rec = app.records.get('teachers', id) ?? app.records.get('schools', id);
  const data = rec?.data ?? {};
  const first = typeof data.firstName === 'string' ? data.firstName : String(data.name ?? '');
  const last = typeof data.lastName === 'string' ? data.lastName : '';
  return { id, firstName: first, lastName: last };
}

/** The schemes the teacher writes. */
export function coAuthoredSchemes(app: App, school: string, teacher: string): Set<string> {
  return new Set(
    app.records
      .list(SCHEMES, { school })
      .filter((s) => isCoAuthor(s, teacher))
      .map((s) => s.id),
  );
}
