// The teacher's scheme of work: opening it (online, or the copy opened earlier in this run),
// its weeks from the local store, versioned offline-first week saves with the advisory lock,
// the change queue of its weeks, sign-off, the national template, topics and live updates.
import { useApolloClient } from '@apollo/client';
import { useLiveSubscription } from '@/ui/data/useLiveSubscription';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { DB } from '@/db';
import {
  ACQUIRE_WEEK_LOCK,
  APPLY_NATIONAL_CURRICULUM_TEMPLATE,
  GET_OR_CREATE_SCHEME_OF_WORK,
  GET_SCHEME_OF_WORK,
  GET_TEACHER_SCHEME_OF_WORKS,
  ON_SCHEME_OF_WORK_UPDATED,
  ON_SCHEME_OF_WORK_WEEK_UPDATED,
  RELEASE_WEEK_LOCK,
  SIGN_OFF_SCHEME_OF_WORK,
  UPDATE_SCHEME_OF_WORK_WEEK,
} from '../api/schemeOfWorkDocuments';
import { CREATE_CURRICULUM_TOPIC, SEARCH_CURRICULUM_TOPICS } from '../api/curriculumDocuments';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useNotify } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import type { AcquireWeekLockAnswer } from '@/sync/answers.generated';
import { useAppSelector } from '@/ui/store/hooks';
import { rememberedScheme, rememberScheme, type SchemeKey } from '../scheme/openedSchemes';
import {
  isWeekEditable,
  isWeekEmpty,
  mySignOff,
  normaliseWeek,
  type Person,
  type Scheme,
  type SchemeWeek,
  type TopicRef,
} from '../scheme/schemeModel';
import { localWeekOf, weekRowOf, weekSaveOf, type WeekForm } from '../scheme/weekForm';
import { useTeacherTeachingOptions } from './useTeacherTeachingOptions';

export const WEEK_STORE = 'scheme_of_work_weeks';
const QUEUE_EVENTS = ['syncComplete', 'syncPushError', 'syncConflict'] as const;

type Row = Record<string, unknown>;

export interface QueuedChange {
  changeId: string;
  recordId: string;
}

export interface WeekEditStatus {
  pending: number;
  failed: number;
  failedRows: QueuedChange[];
}

/** A week's lock as the lock calls answer it. */
type WeekLock = NonNullable<AcquireWeekLockAnswer['acquireWeekLock']>;

/**
 * A library topic as the week's topic picker takes it. Topics are shared with the ones a week
 * embeds, which the server may answer without an id; one without cannot be picked.
 */
const topicRefOf = (topic: {
  id: string | null;
  title: string | null;
  objective: string | null;
  status: string | null;
}): TopicRef[] =>
  topic.id
    ? [{ id: topic.id, title: topic.title ?? '', objective: topic.objective, status: topic.status }]
    : [];

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

const queuedOf = (row: Row): QueuedChange & { store: string } => ({
  changeId: String(row.id ?? row.changeId ?? ''),
  recordId: String(row.recordId ?? row.record_id ?? ''),
  store: String(row.storeName ?? row.store_name ?? ''),
});

export function useTeacherSchemeOfWork() {
  const client = useApolloClient();
  const engine = useOptionalSyncEngine();
  const isOnline = useIsOnline();
  const notify = useNotify();
  const options = useTeacherTeachingOptions();
  const teacher = useAppSelector((state) => state.teacher.teacher as Row | null);
  const teacherId = typeof teacher?.id === 'string' ? teacher.id : null;

  const [activeScheme, setActiveScheme] = useState<Scheme | null>(null);
  const [schemeError, setSchemeError] = useState<string | null>(null);
  const [resolvingScheme, setResolving] = useState(false);
  const [signingOff, setSigningOff] = useState(false);
  const [applyingNationalTemplate, setApplying] = useState(false);
  const [creatingTopic, setCreatingTopic] = useState(false);
  const [savingWeek, setSavingWeek] = useState(false);
  const [locks, setLocks] = useState<
    Record<string, { lockedBy: Person | null; lockedAt: string | null }>
  >({});
  const [queue, setQueue] = useState<Record<string, WeekEditStatus>>({});
  const [pendingOfflineCount, setPending] = useState(0);
  const [mySchemes, setMySchemes] = useState<Row[]>([]);
  const schemeId = activeScheme?.id ?? null;

  const take = useCallback(
    (scheme: Scheme) => {
      rememberScheme(client, scheme);
      setActiveScheme(scheme);
    },
    [client],
  );

  const weekFilter = useMemo(() => ({ schemeOfWorkId: schemeId }), [schemeId]);
  const weekList = useLoadFromDB<Row>({
    store: WEEK_STORE,
    filters: weekFilter,
    orderBy: 'week_number ASC',
    pageSize: 100,
    enabled: !!schemeId,
  });
  const reloadWeeks = weekList.reload;
  const weeks = useMemo(
    () =>
      weekList.items
        // Rows of the scheme opened before stay in the list until its first read settles.
        .filter((row) => schemeId && row.schemeOfWorkId === schemeId)
        .map((row) => normaliseWeek(row, locks[String(row.id)])),
    [schemeId, weekList.items, locks],
  );

  const syncWeeks = useCallback(async () => {
    if (!engine) return;
    try {
      await engine.syncOne(WEEK_STORE);
    } catch (err) {
      console.error(`[useTeacherSchemeOfWork] sync of "${WEEK_STORE}" failed:`, err);
    }
    await reloadWeeks();
  }, [engine, reloadWeeks]);

  const recount = useCallback(async () => {
    try {
      const [pending, failed] = await Promise.all([
        DB.getPendingForViewer(500),
        DB.getSyncErrors(500),
      ]);
      const next: Record<string, WeekEditStatus> = {};
      const entry = (id: string) => (next[id] ??= { pending: 0, failed: 0, failedRows: [] });
      let count = 0;
      for (const row of (pending as Row[]).map(queuedOf)) {
        if (row.store !== WEEK_STORE) continue;
        count += 1;
        entry(row.recordId).pending += 1;
      }
      for (const row of (failed as Row[]).map(queuedOf)) {
        if (row.store !== WEEK_STORE) continue;
        const e = entry(row.recordId);
        e.failed += 1;
        e.failedRows.push({ changeId: row.changeId, recordId: row.recordId });
      }
      setQueue(next);
      setPending(count);
    } catch {
      setQueue({});
      setPending(0);
    }
  }, []);

  useEffect(() => {
    void recount();
    if (!engine) return;
    const handler = () => {
      void recount();
      void reloadWeeks();
    };
    for (const event of QUEUE_EVENTS) engine.on(event, handler);
    return () => {
      for (const event of QUEUE_EVENTS) engine.off(event, handler);
    };
  }, [engine, recount, reloadWeeks]);

  const openSchemeOfWork = useCallback(
    async (key: SchemeKey) => {
      setSchemeError(null);
      setLocks({});
      if (!isOnline) {
        const known = rememberedScheme(client, key);
        if (!known) {
          setActiveScheme(null);
          setSchemeError(
            "You're offline and haven't opened this scheme of work yet. Connect to create it.",
          );
          return null;
        }
        setActiveScheme(known);
        return known;
      }
      setResolving(true);
      try {
        const data = await mutateOrThrow(client, GET_OR_CREATE_SCHEME_OF_WORK, { input: key });
        take(data.getOrCreateSchemeOfWork);
        return data.getOrCreateSchemeOfWork;
      } catch (err) {
        setActiveScheme(null);
        setSchemeError(messageOf(err, 'Could not open this scheme of work.'));
        return null;
      } finally {
        setResolving(false);
      }
    },
    [client, isOnline, take],
  );

  // A scheme opened online brings its weeks in at once.
  useEffect(() => {
    if (schemeId && isOnline) void syncWeeks();
  }, [schemeId, isOnline, syncWeeks]);

  const refreshActiveScheme = useCallback(async () => {
    if (!schemeId || !isOnline) return;
    try {
      const data = await queryOrThrow(client, GET_SCHEME_OF_WORK, { id: schemeId });
      take(data.schemeOfWork);
    } catch (err) {
      console.error('[useTeacherSchemeOfWork] scheme refresh failed:', err);
    }
  }, [client, isOnline, schemeId, take]);

  useLiveSubscription(ON_SCHEME_OF_WORK_UPDATED, {
    variables: { schemeOfWorkId: schemeId ?? '' },
    skip: !schemeId || !isOnline,
    onData: ({ data }) => {
      const pushed = data.data?.schemeOfWorkUpdated;
      if (pushed && pushed.id === schemeId) take(pushed);
    },
  });
  useLiveSubscription(ON_SCHEME_OF_WORK_WEEK_UPDATED, {
    variables: { schemeOfWorkId: schemeId ?? '' },
    skip: !schemeId || !isOnline,
    onData: () => void syncWeeks(),
  });

  const { save } = useOfflineSave({ store: WEEK_STORE, reload: reloadWeeks });

  /** Saves the week; true once it is on the server or queued here. */
  const saveWeek = useCallback(
    async (week: SchemeWeek, form: WeekForm, baseVersion: unknown): Promise<boolean> => {
      let built;
      try {
        built = weekSaveOf(week.id, form, baseVersion);
      } catch (err) {
        notify('error', messageOf(err, 'Could not save changes.'));
        return false;
      }
      setSavingWeek(true);
      try {
        const result = await save({
          mutate: () =>
            mutateOrThrow(client, UPDATE_SCHEME_OF_WORK_WEEK, { input: built.input }).then(
              (data) => ({ data }),
            ),
          pickRecord: (data) =>
            weekRowOf(
              (data.updateSchemeOfWorkWeek ?? {}) as Row,
              activeScheme?.school?.id ?? options.schoolId,
              schemeId ?? '',
            ),
          localRecord: localWeekOf(built),
          successMessage: 'Week saved',
        });
        if (result === false) return false;
        await refreshActiveScheme();
        await recount();
        return true;
      } finally {
        setSavingWeek(false);
      }
    },
    [save, client, activeScheme, options.schoolId, schemeId, refreshActiveScheme, recount, notify],
  );

  const lockCall = useCallback(
    async (send: (id: string) => Promise<WeekLock | null>, weekId: string) => {
      if (!isOnline) return;
      try {
        const week = await send(weekId);
        if (week)
          setLocks((l) => ({
            ...l,
            [weekId]: { lockedBy: week.lockedBy ?? null, lockedAt: week.lockedAt ?? null },
          }));
      } catch {
        // The lock only warns: editing goes on without it.
      }
    },
    [isOnline],
  );
  const acquireLock = useCallback(
    (weekId: string) =>
      lockCall(
        async (id) => (await mutateOrThrow(client, ACQUIRE_WEEK_LOCK, { id })).acquireWeekLock,
        weekId,
      ),
    [client, lockCall],
  );
  const releaseLock = useCallback(
    (weekId: string) =>
      lockCall(
        async (id) => (await mutateOrThrow(client, RELEASE_WEEK_LOCK, { id })).releaseWeekLock,
        weekId,
      ),
    [client, lockCall],
  );

  const discardFailedWeekEdits = useCallback(
    async (weekId: string) => {
      for (const row of queue[weekId]?.failedRows ?? []) await DB.discardFailedChange(row.changeId);
      await recount();
      await reloadWeeks();
    },
    [queue, recount, reloadWeeks],
  );

  const signOffSchemeOfWork = useCallback(async () => {
    if (!schemeId || !teacherId) return;
    setSigningOff(true);
    try {
      const data = await mutateOrThrow(client, SIGN_OFF_SCHEME_OF_WORK, {
        id: schemeId,
        teacherId,
      });
      take(data.signOffSchemeOfWork);
    } catch (err) {
      notify('error', messageOf(err, 'Could not sign off this scheme of work.'));
    } finally {
      setSigningOff(false);
    }
  }, [client, notify, schemeId, take, teacherId]);

  const isSchemeEmpty = weeks.length > 0 && weeks.every(isWeekEmpty);

  const applyNationalTemplate = useCallback(async () => {
    if (!schemeId) return;
    setApplying(true);
    try {
      const data = await mutateOrThrow(client, APPLY_NATIONAL_CURRICULUM_TEMPLATE, {
        schemeOfWorkId: schemeId,
      });
      const filled = data.applyNationalCurriculumTemplate?.length ?? 0;
      if (filled > 0) {
        await syncWeeks();
        notify('success', `Filled ${counted(filled, 'week')} from the national curriculum.`);
      } else {
        notify('info', 'No matching national curriculum found for this subject/class/term.');
      }
    } catch (err) {
      notify('error', messageOf(err, 'Could not apply the national curriculum.'));
    } finally {
      setApplying(false);
    }
  }, [client, notify, schemeId, syncWeeks]);

  const fetchTopics = useCallback(
    async ({
      subject,
      classGrade,
      search,
    }: {
      subject: string;
      classGrade: number;
      search: string;
    }) => {
      const trimmed = search.trim();
      const data = await queryOrThrow(client, SEARCH_CURRICULUM_TOPICS, {
        input: { subject, classGrade, ...(trimmed ? { search: trimmed } : {}), limit: 25 },
      });
      return data.curriculumTopics.items.flatMap(topicRefOf);
    },
    [client],
  );

  const createTopic = useCallback(
    async (topic: {
      school: string | null;
      subject: string;
      classGrade: number;
      title: string;
      objective?: string;
    }) => {
      setCreatingTopic(true);
      try {
        const data = await mutateOrThrow(client, CREATE_CURRICULUM_TOPIC, { input: topic });
        return topicRefOf(data.createCurriculumTopic)[0] ?? null;
      } catch (err) {
        notify('error', messageOf(err, 'Could not add the topic.'));
        return null;
      } finally {
        setCreatingTopic(false);
      }
    },
    [client, notify],
  );

  const loadMySchemes = useCallback(async () => {
    try {
      const data = await queryOrThrow(client, GET_TEACHER_SCHEME_OF_WORKS, {
        input: { limit: 50 },
      });
      setMySchemes(data.teacherSchemeOfWorks?.items ?? []);
    } catch (err) {
      console.error('[useTeacherSchemeOfWork] schemes list failed:', err);
    }
  }, [client]);

  return {
    ...options,
    teacherId,
    isOnline,
    activeScheme,
    schemeError,
    resolvingScheme,
    openSchemeOfWork,
    refreshActiveScheme,
    signOffSchemeOfWork,
    signingOff,
    mySignOffStatus: mySignOff(activeScheme, teacherId),
    weeks,
    weeksLoading: weekList.loading && weekList.items.length === 0,
    saveWeek,
    savingWeek,
    isWeekEditable: (week: SchemeWeek) => isWeekEditable(activeScheme, week),
    acquireLock,
    releaseLock,
    pendingOfflineCount,
    weekEditStatus: queue,
    discardFailedWeekEdits,
    isSchemeEmpty,
    applyNationalTemplate,
    applyingNationalTemplate,
    fetchTopics,
    createTopic,
    creatingTopic,
    mySchemes,
    loadMySchemes,
  };
}

export type TeacherSchemeOfWork = ReturnType<typeof useTeacherSchemeOfWork>;
