import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { RecordData, StoredRecord } from '../records.js';
import { isGraduatedClass, isGraduatedSection } from '../ops/setup/graduatedClasses.js';

/** A reference's id: the id itself, or the `id` of a reference written out as an object. */
export const refId = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string')
    return (v as { id: string }).id;
  return null;
};

/** What a teacher teaches: class and section ids, and the students in them. */
export interface Reach {
  readonly classes: ReadonlySet<string>;
  inClass(record: RecordData): boolean;
  studentIds(): ReadonlySet<string>;
}

/**
 * The class sections (and classes) a teacher teaches: their own class section and the
 * classes of each of their subjects; a whole class brings its sections along. A graduated
 * class, and its sections, are no longer taught: they are out of every teacher's reach.
 */
function teacherClasses(app: App, teacher: RecordData, school: string): Set<string> {
  const ids = new Set<string>();
  for (const v of [teacher.classSectionId, teacher.classSection, teacher.class]) {
    const id = refId(v);
    if (id) ids.add(id);
  }
  // An entry names its classes by id, or (as the administrator's assignments do) by class level.
  const levels = new Set<number>();
  for (const entry of Array.isArray(teacher.subjects) ? teacher.subjects : []) {
    const classes = entry && typeof entry === 'object' ? (entry as RecordData).classes : null;
    for (const c of Array.isArray(classes) ? classes : []) {
      if (typeof c === 'number' && Number.isInteger(c) && c >= 0) levels.add(c);
      const id = refId(c);
      if (id) ids.add(id);
    }
  }
  const classes = app.records.list('classes', { school });
  if (levels.size)
    for (const cls of classes)
      if (!cls.deleted && levels.has(Number(cls.data.classNum))) ids.add(cls.id);
  for (const cls of classes) if (isGraduatedClass(cls.data)) ids.delete(cls.id);
  for (const section of app.records.list('class_sections', { school })) {
    const parent = refId(section.data.class);
    if (parent && ids.has(parent)) ids.add(section.id);
    if (ids.has(section.id) && isGraduatedSection(app, section)) ids.delete(section.id);
  }
  return ids;
}

/** A reach read from the records as they are now; its students are read at first need. */
class ReadReach implements Reach {
  readonly classes: ReadonlySet<string>;
  private students: Set<string> | null = null;

  constructor(
    private readonly app: App,
    private readonly school: string,
    teacher: string,
  ) {
    const record = app.records.get('teachers', teacher)?.data ?? {};
    this.classes = teacherClasses(app, record, school);
  }

  inClass = (r: RecordData): boolean =>
    [r.class, r.classSection, r.classId, r.classSectionId].some((v) => {
      const id = refId(v);
      return id !== null && this.classes.has(id);
    });

  studentIds(): ReadonlySet<string> {
    this.students ??= new Set(
      this.app.records
        .list('students', { school: this.school })
        .filter((s) => this.inClass(s.data))
        .map((s) => s.id),
    );
    return this.students;
  }

  /** Puts one student in or out, by the student's record as now stored. */
  place(student: StoredRecord): void {
    if (!this.students) return;
    if (!student.deleted && this.inClass(student.data)) this.students.add(student.id);
    else this.students.delete(student.id);
  }
}

/**
 * The school's stores a reach is read from besides the teacher's own record. Subject
 * assignments reach it through the teacher's record (they are copied onto it); they are named
 * too, so a reach never outlives an assignment that has not been copied yet.
 */
const SHARED_STORES = ['classes', 'class_sections', 'subject_assignments'] as const;

/**
 * Where the records a reach was read from stood: the teacher record's sequence number and the
 * last sequence number of each store it reads. Every write, by whatever path, takes a new
 * highest sequence number, so a change to any of them shows here.
 */
interface Stamp {
  teacher: number;
  shared: string;
  students: number;
}

/**
 * Teachers' reaches kept between requests: reading one means reading and parsing every student
 * of the school, which every teacher request needs and few writes change. Each use first checks
 * the stamp of what the reach was read from, a few index look-ups: a change to the teacher, the
 * classes, sections or assignments reads it again; new, moved or removed students are placed one
 * by one. Being checked on use rather than told by each write path, a reach cannot be kept past
 * a change some path forgot to announce (a stale reach would show a teacher a class she no
 * longer teaches). A reset starts the sequence again, so it forgets them all.
 */
export class ReachCache {
  private readonly kept = new Map<string, { reach: ReadReach; stamp: Stamp }>();

  constructor(private readonly app: App) {}

  of(school: string, teacher: string): Reach {
    const key = `${school}\u0000${teacher}`;
    const now = this.stampOf(school, teacher);
    const known = this.kept.get(key);
    if (known && known.stamp.teacher === now.teacher && known.stamp.shared === now.shared) {
      if (known.stamp.students !== now.students) {
        const changed = this.app.records.list('students', {
          school,
          afterSeq: known.stamp.students,
          includeDeleted: true,
        });
        for (const student of changed) known.reach.place(student);
        known.stamp = now;
      }
      return known.reach;
    }
    const reach = new ReadReach(this.app, school, teacher);
    this.kept.set(key, { reach, stamp: now });
    return reach;
  }

  clear(): void {
    this.kept.clear();
  }

  private stampOf(school: string, teacher: string): Stamp {
    const records = this.app.records;
    return {
      teacher: records.get('teachers', teacher)?.seq ?? 0,
      shared: SHARED_STORES.map((store) => records.maxSeq(store, school)).join(':'),
      students: records.maxSeq('students', school),
    };
  }
}

const caches = new WeakMap<App, ReachCache>();

function cacheOf(app: App): ReachCache {
  let cache = caches.get(app);
  if (!cache) caches.set(app, (cache = new ReachCache(app)));
  return cache;
}

/** What the signed-in teacher teaches, kept between requests (see ReachCache). */
export function teacherReach(app: App, claims: TokenClaims): Reach {
  return cacheOf(app).of(claims.school, claims.sub);
}

/** Forgets every kept reach: the server's records were replaced wholesale (a reset). */
export function forgetReaches(app: App): void {
  caches.get(app)?.clear();
}
