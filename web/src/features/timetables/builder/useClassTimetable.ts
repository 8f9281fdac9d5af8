// The class timetable builder's state: the timetable (from the server, or the local copy
// offline), the working week with its unsaved edits, the subject, teacher and facility options
// with what each slot warns about, and the save, submit and accept-changes actions.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { DB } from '@/db';
import {
  APPLY_TIMETABLE_CONSTRAINT_CHANGES,
  GET_CLASS_TIMETABLE,
  GET_CLASS_TIMETABLE_FACILITY_OPTIONS,
  GET_CLASS_TIMETABLE_SUBJECT_OPTIONS,
  GET_OR_CREATE_CLASS_TIMETABLE,
  GET_TEACHER_COMMITMENTS,
  SAVE_CLASS_TIMETABLE,
  SUBMIT_CLASS_TIMETABLE,
} from '../api/classTimetableDocuments';
import { useClassContext, ownSectionId } from '@/ui/classArea';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { isConnectionLoss } from '@/ui/data/serverErrorText';
import { useAppSelector } from '@/ui/store/hooks';
import type { GetClassTimetableSubjectOptionsAnswer } from '@/sync/answers.generated';
import { normaliseWindows } from '@tvh/common/timeWindows/windows';
import {
  hasAnyPeriod,
  readGrid,
  serialiseWeek,
  withLesson,
  type GridDay,
  type Lesson,
} from './builderWeek';
import {
  facilityWarning as facilityWarningOf,
  liveCommitments,
  storedCommitments,
  teacherAvailable as teacherAvailableIn,
  teacherLimits,
  teacherWarning as teacherWarningOf,
  type CommitmentBook,
  type FacilityOption,
  type SubjectOption,
  type TeacherOption,
} from './slotChecks';

type Plain = Record<string, unknown>;

/**
 * A subject the class may be given, its teachers' times read as the windows the checks take:
 * the server passes on the availability windows as they are kept.
 */
const subjectOptionOf = (
  option: GetClassTimetableSubjectOptionsAnswer['classTimetableSubjectOptions'][number],
): SubjectOption => ({
  ...option,
  teachers: option.teachers.map((t) => ({
    ...t,
    windows: normaliseWindows(t.windows.flatMap((w) => (w ? [w] : []))),
  })),
});

export const NO_LOCAL_COPY =
  'No local copy of your class timetable yet — connect once to create it.';
export const NOT_CLASS_TEACHER = 'You are not assigned as a class teacher.';

export interface ConstraintChange {
  day: string;
  kind: string;
  period: number | null;
  previousPeriod: number | null;
  lessonRemoved: boolean;
  lesson: string | null;
  message: string;
}

export interface PendingChanges {
  hasChanges: boolean;
  enforced?: boolean | null;
  category?: string | null;
  changes: ConstraintChange[];
}

export interface TimetableMeta {
  id: string;
  version: number;
  status: string;
  syncStatus: string;
  className: string | null;
  section: string | null;
  pendingConstraintChanges: PendingChanges | null;
}

export interface ActionOutcome {
  ok: boolean;
  message: string;
}

const text = (v: unknown) => (typeof v === 'string' ? v : '');
const messageOf = (err: unknown, fallback: string) => {
  const m = (err as { message?: unknown } | null)?.message;
  return typeof m === 'string' && m ? m : fallback;
};

function metaOf(t: Plain): TimetableMeta {
  const cls = (t.class ?? null) as Plain | null;
  const level = (cls?.class ?? null) as Plain | null;
  const pending = (t.pendingConstraintChanges ?? null) as Plain | null;
  return {
    id: text(t.id),
    version: typeof t.version === 'number' ? t.version : Number(t.version) || 0,
    status: text(t.status) || 'PENDING',
    syncStatus: text(t.syncStatus) || text(t.sync_status) || 'SYNCED',
    className: text(level?.name) || null,
    section: text(cls?.section) || null,
    pendingConstraintChanges: pending
      ? {
          hasChanges: pending.hasChanges === true,
          enforced: pending.enforced === true,
          category: text(pending.category) || null,
          changes: (Array.isArray(pending.changes) ? pending.changes : []) as ConstraintChange[],
        }
      : null,
  };
}

function readCache<T>(key: string): T | null {
  try {
    const raw = globalThis.localStorage?.getItem(key);
    return raw ? (JSON.parse(raw) as T) : null;
  } catch {
    return null;
  }
}

function writeCache(key: string, value: unknown) {
  try {
    globalThis.localStorage?.setItem(key, JSON.stringify(value));
  } catch {
    // A full or missing storage only loses the cache.
  }
}

function parseList(value: unknown): Plain[] {
  if (typeof value === 'string') {
    try {
      return parseList(JSON.parse(value));
    } catch {
      return [];
    }
  }
  return Array.isArray(value) ? (value.filter((x) => x && typeof x === 'object') as Plain[]) : [];
}

/** Subject options built from the local subjects and their assignments: no availability known. */
function localSubjectOptions(rows: readonly Plain[]): SubjectOption[] {
  return rows.map((s) => {
    const teachers = new Map<string, TeacherOption>();
    for (const a of parseList(s.assignments)) {
      const t = (a.teacher ?? null) as Plain | null;
      const id = text(t?.id) || text(a.teacher);
      if (id && !teachers.has(id))
        teachers.set(id, {
          id,
          firstName: text(t?.firstName ?? t?.first_name) || null,
          lastName: text(t?.lastName ?? t?.last_name) || null,
        });
    }
    return {
      id: text(s.id),
      name: text(s.name) || null,
      category: text(s.category) || null,
      teachers: [...teachers.values()],
    };
  });
}

/** The refused submission's clashing slots, from the error or its cause. */
function conflictsOf(errors: readonly unknown[] | undefined): string[] {
  const first = (errors?.[0] ?? null) as Plain | null;
  const ext = (first?.extensions ?? null) as Plain | null;
  const cause = ((first?.cause ?? null) as Plain | null)?.extensions as Plain | undefined;
  const list = Array.isArray(ext?.conflicts)
    ? ext!.conflicts
    : Array.isArray(cause?.conflicts)
      ? cause!.conflicts
      : [];
  return (list as Plain[]).map((c) => `${text(c.teacher)}:${text(c.day)}:${String(c.period)}`);
}

const EMPTY_BOOK: CommitmentBook = { map: new Map(), verified: false, asOf: null };

export interface ClassTimetableDeps {
  now?: () => Date;
}

export function useClassTimetable({ now = () => new Date() }: ClassTimetableDeps = {}) {
  const client = useApolloClient();
  const engine = useOptionalSyncEngine();
  const isOnline = useIsOnline();
  const context = useClassContext();
  const teacher = useAppSelector((state) => state.teacher.teacher) as Plain | null;
  const classSectionId = useMemo(() => {
    if (context) return context.classSectionId;
    const own = ownSectionId(teacher);
    if (own) return own;
    const section = teacher?.classSection;
    if (section && typeof section === 'object') return text((section as Plain).id) || null;
    return text(section) || null;
  }, [context, teacher]);

  const [timetable, setTimetable] = useState<TimetableMeta | null>(null);
  const [workingGrid, setGrid] = useState<GridDay[]>([]);
  const [dirty, setDirty] = useState(false);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [subjects, setSubjects] = useState<SubjectOption[]>([]);
  const [localTeachers, setLocalTeachers] = useState<TeacherOption[]>([]);
  const [facilities, setFacilities] = useState<FacilityOption[]>([]);
  const [facilitiesVerified, setFacilitiesVerified] = useState(false);
  const [book, setBook] = useState<CommitmentBook>(EMPTY_BOOK);
  const [saving, setSaving] = useState(false);
  const [submitting, setSubmitting] = useState(false);
  const [acceptingChanges, setAccepting] = useState(false);
  const [submitConflicts, setSubmitConflicts] = useState<string[]>([]);
  const dirtyRef = useRef(false);
  dirtyRef.current = dirty;
  const nowRef = useRef(now);
  nowRef.current = now;

  const take = useCallback((t: Plain) => {
    setTimetable(metaOf(t));
    setGrid(readGrid(t.constraints ?? t.schedule));
    setDirty(false);
  }, []);

  const fetchOnline = useCallback(async (): Promise<Plain> => {
    const read = await queryOrThrow(client, GET_CLASS_TIMETABLE, {
      classSection: classSectionId ?? '',
    });
    let t = read.classSectionTimetable;
    if (!t || !hasAnyPeriod(readGrid(t.constraints))) {
      const made = await mutateOrThrow(client, GET_OR_CREATE_CLASS_TIMETABLE, {
        input: { classSection: classSectionId },
      });
      t = made.getOrCreateClassTimetable;
    }
    return t;
  }, [client, classSectionId]);

  // Only the latest load may set the page: a local read that started while the screen still
  // thought it was offline can end after the server's answer and must not replace it.
  const loadTurn = useRef(0);
  // The class section whose timetable the page shows.
  const shownSection = useRef<string | null>(null);

  const load = useCallback(async () => {
    const turn = ++loadTurn.current;
    const latest = () => turn === loadTurn.current;
    if (!classSectionId) {
      setLoading(false);
      return;
    }
    setLoading(true);
    try {
      if (isOnline) {
        const t = await fetchOnline();
        if (!latest()) return;
        take(t);
      } else {
        const rows = (await DB.getByField('timetables', 'class_id', classSectionId)) as Plain[];
        if (!latest()) return;
        const row = rows[0] ?? null;
        if (!row) {
          setLoadError(NO_LOCAL_COPY);
          return;
        }
        take({
          ...row,
          status: text(row.status) || 'PENDING',
          syncStatus: text(row.syncStatus) || text(row.sync_status) || 'SYNCED',
          constraints: row.schedule,
        });
      }
      setLoadError(null);
      shownSection.current = classSectionId;
    } catch (err) {
      if (latest()) setLoadError(messageOf(err, 'Could not load your class timetable.'));
    } finally {
      if (latest()) setLoading(false);
    }
  }, [classSectionId, isOnline, fetchOnline, take]);

  useEffect(() => {
    // The connection coming or going never replaces unsaved edits, and losing it keeps the
    // timetable on screen rather than falling back to an older copy on this computer.
    if (shownSection.current === classSectionId && (dirtyRef.current || !isOnline)) return;
    void load();
  }, [load, classSectionId, isOnline]);

  // Subject options: the cache at once, the server's list when online, else the local subjects.
  useEffect(() => {
    if (!classSectionId) return;
    let live = true;
    const key = `classTimetableSubjectOptions:${classSectionId}`;
    const cached = readCache<SubjectOption[]>(key);
    if (cached) setSubjects(cached);
    void (async () => {
      if (isOnline) {
        try {
          const answer = await queryOrThrow(client, GET_CLASS_TIMETABLE_SUBJECT_OPTIONS, {
            classSection: classSectionId,
          });
          if (!live) return;
          setSubjects(answer.classTimetableSubjectOptions.map(subjectOptionOf));
          writeCache(key, answer.classTimetableSubjectOptions);
          return;
        } catch (err) {
          console.warn('subject options err: ', err);
        }
      }
      if (cached) return;
      const page = await DB.getPage('subjects_with_assignments', 300, 0).catch(() => null);
      if (live && page) setSubjects(localSubjectOptions((page as { items: Plain[] }).items));
    })();
    return () => {
      live = false;
    };
  }, [client, classSectionId, isOnline]);

  useEffect(() => {
    let live = true;
    DB.getPage('teachers', 300, 0)
      .then((page) => {
        if (!live) return;
        setLocalTeachers(
          ((page as { items: Plain[] }).items ?? []).map((t) => ({
            id: text(t.id),
            firstName: text(t.firstName) || null,
            lastName: text(t.lastName) || null,
          })),
        );
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  const timetableId = timetable?.id ?? null;

  // Facility options: the cache, replaced by the server's (verified) list when online.
  useEffect(() => {
    if (!classSectionId) return;
    let live = true;
    const key = `classTimetableFacilityOptions:${classSectionId}`;
    const cached = readCache<FacilityOption[]>(key);
    if (cached) setFacilities(cached);
    setFacilitiesVerified(false);
    void (async () => {
      if (isOnline) {
        try {
          const answer = await queryOrThrow<{
            classTimetableFacilityOptions: FacilityOption[];
          }>(client, GET_CLASS_TIMETABLE_FACILITY_OPTIONS, {
            classSection: classSectionId,
            excludeTimetableId: timetableId,
          });
          if (!live) return;
          setFacilities(answer.classTimetableFacilityOptions);
          setFacilitiesVerified(true);
          writeCache(key, answer.classTimetableFacilityOptions);
          return;
        } catch (err) {
          console.warn('facility options err: ', err);
        }
      }
      if (cached && cached.length > 0) return;
      const page = await DB.getPage('facilities', 200, 0).catch(() => null);
      if (!live || !page) return;
      setFacilities(
        ((page as { items: Plain[] }).items ?? []).map((f) => ({
          id: text(f.id),
          name: text(f.name) || null,
          restricted: f.lessonRestricted === true || f.lessonRestricted === 1,
          windows: parseList(f.lessonWindows) as never,
          bookings: [],
        })),
      );
    })();
    return () => {
      live = false;
    };
  }, [client, classSectionId, isOnline, timetableId]);

  const teachers = useMemo(() => {
    const byId = new Map<string, TeacherOption>();
    for (const t of localTeachers) if (t.id) byId.set(t.id, t);
    for (const s of subjects) for (const t of s.teachers) byId.set(t.id, t);
    return [...byId.values()];
  }, [localTeachers, subjects]);

  const subjectName = useCallback(
    (id: string | null) => subjects.find((s) => s.id === id)?.name ?? null,
    [subjects],
  );

  // Commitments: live when the server answers, else the last synced fixed lessons.
  const teacherIds = useMemo(
    () =>
      teachers
        .map((t) => t.id)
        .sort()
        .join(','),
    [teachers],
  );
  useEffect(() => {
    let live = true;
    void (async () => {
      const ids = teacherIds ? teacherIds.split(',') : [];
      if (isOnline && ids.length > 0) {
        try {
          const answer = await queryOrThrow(client, GET_TEACHER_COMMITMENTS, {
            teacherIds: ids,
            excludeTimetableId: timetableId,
          });
          if (live)
            setBook(
              liveCommitments(
                answer.teacherCommitments,
                () => null,
                nowRef.current().toISOString(),
              ),
            );
          return;
        } catch {
          // Fall back to what this computer last synced.
        }
      }
      const [records, sections] = await Promise.all([
        DB.getPage('teacher_availability', 500, 0).catch(() => null),
        DB.getAll('class_sections').catch(() => [] as Plain[]),
      ]);
      const sectionName = (id: string | null) => {
        const s = (sections as Plain[]).find((x) => x.id === id);
        return s ? text(s.section) || null : null;
      };
      if (live)
        setBook(
          storedCommitments(
            ((records as { items?: Plain[] } | null)?.items ?? []) as Plain[],
            timetableId,
            sectionName,
            subjectName,
          ),
        );
    })();
    return () => {
      live = false;
    };
  }, [client, isOnline, teacherIds, timetableId, subjectName]);

  // A sync that brings changed timetables or periods refreshes the page, never over edits.
  useEffect(() => {
    if (!engine || !isOnline || !classSectionId) return;
    const handler = (event: { store: string; pulled: number }) => {
      if (!event.pulled) return;
      if (event.store !== 'timetables' && event.store !== 'timetable_constraints') return;
      void fetchOnline()
        .then((t) => {
          if (!dirtyRef.current) take(t);
          else
            setTimetable((prev) =>
              prev
                ? { ...prev, pendingConstraintChanges: metaOf(t).pendingConstraintChanges }
                : prev,
            );
        })
        .catch((err) => console.warn('timetable refresh err: ', err));
    };
    engine.on('syncSuccess', handler);
    return () => {
      engine.off('syncSuccess', handler);
    };
  }, [engine, isOnline, classSectionId, fetchOnline, take]);

  const limits = useMemo(() => teacherLimits(subjects), [subjects]);

  const teacherAvailable = useCallback(
    (teacherId: string, day: string, period: number) =>
      teacherAvailableIn(limits, workingGrid, teacherId, day, period),
    [limits, workingGrid],
  );

  const teacherWarning = useCallback(
    (teacherId: string | null | undefined, day: string, period: number) =>
      teacherWarningOf(
        !teacherId || teacherAvailable(teacherId, day, period),
        book,
        teacherId,
        day,
        period,
      ),
    [book, teacherAvailable],
  );

  const facilityWarning = useCallback(
    (facility: string | null | undefined, day: string, period: number) =>
      facilityWarningOf(facilities, facilitiesVerified, workingGrid, facility, day, period),
    [facilities, facilitiesVerified, workingGrid],
  );

  const updateEvent = useCallback(
    (day: string, period: number, event: Lesson | null, index = 0) => {
      setGrid((g) => withLesson(g, day, period, event, index));
      setDirty(true);
    },
    [],
  );

  const saveOffline = useCallback(async () => {
    if (!timetable || !classSectionId) return;
    await DB.put(
      'timetables',
      {
        id: timetable.id,
        classId: classSectionId,
        version: timetable.version,
        schedule: serialiseWeek(workingGrid),
      },
      { queue: true },
    );
    setDirty(false);
  }, [timetable, classSectionId, workingGrid]);

  const saveOnline = useCallback(async () => {
    if (!timetable) return;
    const answer = await mutateOrThrow(client, SAVE_CLASS_TIMETABLE, {
      input: { id: timetable.id, constraints: serialiseWeek(workingGrid) },
    });
    take(answer.saveClassTimetable);
  }, [client, timetable, workingGrid, take]);

  const save = useCallback(async (): Promise<ActionOutcome> => {
    if (!timetable) return { ok: false, message: 'There is no timetable to save yet.' };
    setSaving(true);
    try {
      if (isOnline) {
        try {
          await saveOnline();
          return { ok: true, message: 'Draft saved.' };
        } catch (err) {
          // The connection dropped on the way: the draft is kept on this computer instead.
          if (!isConnectionLoss(err)) throw err;
        }
      }
      await saveOffline();
      return { ok: true, message: 'Draft saved on this computer. It is sent when you reconnect.' };
    } catch (err) {
      return { ok: false, message: messageOf(err, 'Could not save the draft.') };
    } finally {
      setSaving(false);
    }
  }, [timetable, isOnline, saveOnline, saveOffline]);

  const submit = useCallback(async (): Promise<ActionOutcome> => {
    if (!isOnline)
      return {
        ok: false,
        message: 'Submission needs a connection — save your draft and submit when online.',
      };
    if (!timetable) return { ok: false, message: 'Submission failed.' };
    setSubmitting(true);
    setSubmitConflicts([]);
    try {
      if (dirty) await saveOnline();
      const answer = await mutateOrThrow(client, SUBMIT_CLASS_TIMETABLE, { id: timetable.id });
      if (answer.submitClassTimetable) take(answer.submitClassTimetable);
      return { ok: true, message: 'Submitted for approval.' };
    } catch (err) {
      const clashes = conflictsOf((err as { graphQLErrors?: unknown[] })?.graphQLErrors);
      if (clashes.length > 0) {
        setSubmitConflicts(clashes);
        return {
          ok: false,
          message: `Blocked: ${clashes.length} slot(s) clash with other class timetables. Conflicting cells are outlined below — re-pick those teachers or ask admin to resolve.`,
        };
      }
      return { ok: false, message: messageOf(err, 'Submission failed.') };
    } finally {
      setSubmitting(false);
    }
  }, [isOnline, timetable, dirty, saveOnline, client, take]);

  const acceptConstraintChanges = useCallback(async (): Promise<ActionOutcome> => {
    if (!isOnline) return { ok: false, message: 'Accepting the changes needs a connection.' };
    if (!timetable) return { ok: false, message: 'Could not apply the changes.' };
    setAccepting(true);
    try {
      if (dirty) await saveOnline();
      const answer = await mutateOrThrow(client, APPLY_TIMETABLE_CONSTRAINT_CHANGES, {
        id: timetable.id,
      });
      const result = answer.applyTimetableConstraintChanges;
      take(result.timetable);
      const n = result.conflicts?.length ?? 0;
      if (n > 0)
        return {
          ok: false,
          message: `The school's periods were applied, but ${n} lesson(s) now clash with other class timetables, so this timetable is back to pending. Change those lessons and submit again.`,
        };
      return { ok: true, message: "Your timetable now follows the school's periods." };
    } catch (err) {
      return { ok: false, message: messageOf(err, 'Could not apply the changes.') };
    } finally {
      setAccepting(false);
    }
  }, [isOnline, timetable, dirty, saveOnline, client, take]);

  const classSubjects = subjects;

  return {
    constraintChanges: timetable?.pendingConstraintChanges ?? null,
    acceptConstraintChanges,
    acceptingChanges,
    refresh: load,
    isOnline,
    teacher,
    classSectionId,
    timetable,
    workingGrid,
    dirty,
    loading,
    loadError,
    subjects,
    classSubjects,
    teachers,
    facilities,
    teacherWarning,
    teacherAvailable,
    facilityWarning,
    commitmentsVerified: book.verified,
    commitmentsAsOf: book.asOf,
    updateEvent,
    save,
    saving,
    submit,
    submitting,
    submitConflicts,
  };
}

export type ClassTimetableState = ReturnType<typeof useClassTimetable>;
