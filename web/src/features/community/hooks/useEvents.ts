// The school calendar's data for both event pages: the local events and terms, and saving and
// deleting offline first.
import { useApolloClient } from '@apollo/client';
import { useCallback, useMemo, useState } from 'react';
import { DB } from '@/db';
import { CREATE_EVENT, DELETE_EVENT, UPDATE_EVENT } from '../api/communityDocuments';
import { atClockTime } from '@tvh/common/dates/utcDays';
import { isNotFoundError } from '@/ui/data/isNotFoundError';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { OFFLINE_SUFFIX, useOfflineSave } from '@/ui/data/useOfflineSave';
import { useNotify, useSchoolId } from '@/ui/kit';
import { useAppSelector } from '@/ui/store';
import { isExamEntry, type SchoolEvent } from '../model/schoolEvent';

type Row = Record<string, unknown>;

export interface EventDraft {
  title: string;
  description: string;
  category: string;
  type: string;
  /** "YYYY-MM-DD" */
  startDate: string;
  endDate: string;
  /** "HH:MM" or "" */
  startTime: string;
  endTime: string;
  importance: string;
  location: string;
  color: string;
  image: string;
  isRecurring: boolean;
  audience: string[];
  termId: string;
}

export const EXAM_ENTRY_REFUSAL = 'This event belongs to an exam. Delete the exam instead.';

/** The form's first refusal, in the order the form checks; null when it may be saved. */
export function eventDraftRefusal(d: EventDraft): string | null {
  if (!d.title.trim()) return 'Title is required';
  if (!d.startDate || !d.endDate) return 'Start and end dates are required';
  if (d.endDate < d.startDate) return 'The end date is before the start date';
  if (!d.audience.length) return 'Choose at least one audience';
  return null;
}

const dayInstant = (day: string) => `${day}T00:00:00.000Z`;

function timeOn(day: string, hhmm: string): string | null {
  if (!hhmm) return null;
  // The local clock time on that calendar day (the day's UTC midnight read as local noon day).
  const base = new Date(`${day}T12:00:00`);
  return atClockTime(base, hhmm)?.toISOString() ?? null;
}

/** The server input of a draft; an update also names its id and term. */
export function eventInput(d: EventDraft, existing: SchoolEvent | null, school: string | null) {
  const title = d.title.trim();
  const input: Row = {
    title,
    description: d.description.trim() || title,
    category: d.category,
    type: d.type,
    startDate: dayInstant(d.startDate),
    endDate: dayInstant(d.endDate),
    startTime: timeOn(d.startDate, d.startTime),
    endTime: timeOn(d.endDate || d.startDate, d.endTime),
    location: d.location.trim() || null,
    color: d.color,
    importance: d.importance || 'NORMAL',
    image: d.image || null,
    isRecurring: d.isRecurring,
    audience: d.audience,
  };
  if (existing) return { ...input, id: existing.id, term: d.termId || null };
  return { ...input, school, ...(d.termId ? { term: d.termId } : {}) };
}

/** A random id for an event made offline, or a time-based one where no UUID source exists. */
export function newEventId(now: () => number = Date.now): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  return uuid ?? `event_${now()}`;
}

function storedEvent(answer: Row, schoolId: string | null): Row {
  const term = answer.term as Row | null | undefined;
  return {
    ...answer,
    schoolId,
    termId: term?.id ?? answer.termId ?? null,
    term: undefined,
    __typename: undefined,
  };
}

export function useEvents() {
  const client = useApolloClient();
  const notify = useNotify();
  const online = useIsOnline();
  const school = useSchoolId('admin');
  const schoolRecord = useAppSelector((s) => s.school.school as Row | null);
  const eventList = useLoadFromDB<SchoolEvent>({
    store: 'events',
    pageSize: 5000,
    orderBy: 'start_date DESC',
  });
  const termList = useLoadFromDB({ store: 'terms', pageSize: 200, orderBy: 'start ASC' });
  const { reload: reloadEvents } = eventList;
  const { save } = useOfflineSave({ store: 'events', reload: reloadEvents });
  const [isSaving, setSaving] = useState(false);
  const [deletingId, setDeletingId] = useState<string | null>(null);

  const events = useMemo(
    () => eventList.items.filter((e) => !e._deleted && e.startDate),
    [eventList.items],
  );
  const terms = useMemo(() => termList.items.filter((t) => !t._deleted), [termList.items]);
  const termName = useCallback(
    (id: string) => String(terms.find((t) => t.id === id)?.name ?? ''),
    [terms],
  );

  const saveEvent = useCallback(
    async (draft: EventDraft, existing: SchoolEvent | null) => {
      const refusal = eventDraftRefusal(draft);
      if (refusal) {
        notify('error', refusal);
        return false;
      }
      const input = eventInput(draft, existing, school);
      const field = existing ? 'updateEvent' : 'createEvent';
      setSaving(true);
      try {
        const result = await save({
          mutate: () =>
            mutateOrThrow(client, existing ? UPDATE_EVENT : CREATE_EVENT, { input }).then(
              (data) => ({ data }),
            ),
          pickRecord: (data) => (data[field] ? storedEvent(data[field] as Row, school) : null),
          localRecord: {
            ...(existing ?? {}),
            ...input,
            id: existing?.id ?? newEventId(),
            school: undefined,
            term: undefined,
            schoolId: school,
            termId: draft.termId || null,
          },
          successMessage: existing ? 'Event updated' : 'Event created',
        });
        return result !== false;
      } finally {
        setSaving(false);
      }
    },
    [client, notify, save, school],
  );

  const removeEvent = useCallback(
    async (event: SchoolEvent) => {
      if (isExamEntry(event)) {
        notify('error', EXAM_ENTRY_REFUSAL);
        return false;
      }
      setDeletingId(event.id);
      try {
        if (online) {
          // A refusal that the event is gone counts as deleted (below); any other is shown.
          await mutateOrThrow(client, DELETE_EVENT, { id: event.id });
          // The server has it gone: no change to queue.
          await DB.removeMany('events', [event.id]);
          notify('success', 'Event deleted');
        } else {
          await DB.remove('events', event.id);
          notify('success', `Event deleted${OFFLINE_SUFFIX}`);
        }
        await reloadEvents();
        return true;
      } catch (err) {
        if (isNotFoundError(err)) {
          await DB.removeMany('events', [event.id]);
          await reloadEvents();
          notify('success', 'Event deleted');
          return true;
        }
        notify(
          'error',
          err instanceof Error && err.message ? err.message : 'Failed to delete event',
        );
        return false;
      } finally {
        setDeletingId(null);
      }
    },
    [client, notify, online, reloadEvents],
  );

  const reload = useCallback(async () => {
    await Promise.all([eventList.reload(), termList.reload()]);
  }, [eventList, termList]);

  return {
    events,
    terms,
    termName,
    loading: eventList.loading && !eventList.firstReadDone,
    reload,
    saveEvent,
    removeEvent,
    isSaving,
    deletingId,
    school: schoolRecord,
  };
}
