// Saving assessments: through the server while online, else (or once the request cannot reach
// it) as queued local changes, the calendar entry first so that the assessment's change can
// name it.
import type { ApolloClient } from '@apollo/client';
import { DB } from '@/db';
import { CREATE_EXAM, DELETE_EXAM, UPDATE_ACTIVE_EXAM, UPDATE_EXAM } from '../api/examDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { graphQLErrorText, isNetworkUnreachable } from '@/ui/data/serverErrorText';
import { isNotFoundError } from '@/ui/data/isNotFoundError';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import type { NotifyKind } from '@/ui/kit';
import { calendarEntry } from './calendarEntry';
import { cleanExamSettings, DEFAULT_EXAM_SETTINGS } from './examSettings';
import { serverFirst } from './serverFirst';
import { dayKeyMidnightIso } from '@tvh/common/dates/utcDays';

type Loose = Record<string, unknown>;
type Notify = (kind: NotifyKind, text: string) => void;

export interface WriteContext {
  client: ApolloClient<unknown>;
  online: boolean;
  notify: Notify;
  schoolId: string;
  now?: () => number;
}

export interface NewAssessment {
  name: string;
  session: string;
  term: string;
  cass: string | null;
  examCategory: 'INTERNAL' | 'ENTRANCE';
  targetClass: number | null;
  examDate: string;
}

const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  const id = (v as Loose | null)?.id;
  return typeof id === 'string' && id ? id : null;
};

/** The answer's event id: its `eventId`, else its `event.id`. */
const eventIdOf = (answer: Loose) => idOf(answer.eventId) ?? idOf(answer.event);

function storedExam(answer: Loose): Loose {
  const { event: _event, types: _types, __typename: _t, ...rest } = answer;
  return {
    ...rest,
    sessionId: idOf(answer.session),
    termId: idOf(answer.term),
    cassId: idOf(answer.cass),
    schoolId: idOf(answer.school),
    eventId: eventIdOf(answer),
  };
}

function storedEvent(event: Loose): Loose {
  const { __typename: _t, term, ...rest } = event;
  return { ...rest, termId: idOf(term) };
}

async function keepAnswer(answer: Loose) {
  const exam = storedExam(answer);
  await keepServerCopy('exams', exam as never);
  const event = answer.event as Loose | null;
  // The server holds the entry; a local copy that fails comes back with the next pull.
  if (event && idOf(event))
    await keepServerCopy('events', storedEvent(event) as never).catch((err: unknown) =>
      console.error('[Exams] could not keep the calendar entry:', err),
    );
  return exam;
}

/** Creates an assessment; the saved record (clean or queued), or null when refused. */
export async function createAssessment(
  ctx: WriteContext,
  input: NewAssessment,
): Promise<Loose | null> {
  const cass = input.examCategory === 'ENTRANCE' ? null : input.cass;
  const targetClass = input.examCategory === 'ENTRANCE' ? input.targetClass : null;
  const ms = (ctx.now ?? Date.now)();
  const id = `local_${ms}`;
  const entry = calendarEntry({
    owner: 'Exam',
    ownerId: id,
    schoolId: ctx.schoolId,
    title: input.name,
    termId: input.term,
    date: input.examDate,
    now: () => ms,
  });
  const exam = {
    id,
    name: input.name,
    schoolId: ctx.schoolId,
    sessionId: input.session,
    termId: input.term,
    cassId: cass ?? null,
    examCategory: input.examCategory || 'INTERNAL',
    targetClass: targetClass ?? null,
    eventId: entry.id,
    settings: DEFAULT_EXAM_SETTINGS,
    acceptResponses: true,
    isFinalized: false,
    updatedAt: new Date(ms).toISOString(),
  };
  const saved = await serverFirst(
    ctx,
    { failed: 'Failed to create assessment', unreachable: 'Network error — saved offline' },
    async () => {
      const data = await mutateOrThrow(ctx.client, CREATE_EXAM, {
        input: {
          name: input.name,
          school: ctx.schoolId,
          session: input.session,
          term: input.term,
          cass,
          examCategory: input.examCategory,
          targetClass,
          event: { startDate: input.examDate, endDate: input.examDate },
          settings: DEFAULT_EXAM_SETTINGS,
        },
      });
      const kept = await keepAnswer(data.createExam as Loose);
      ctx.notify('success', 'Assessment created');
      return kept;
    },
    async () => {
      // The entry first: the assessment's queued change names it.
      await DB.put('events', entry as never, { queue: true });
      await DB.put('exams', exam as never, { queue: true });
    },
  );
  return saved === true ? exam : saved;
}

export interface EditedAssessment {
  id: string;
  name: string;
  instructions: string;
  isFinalized: boolean;
  session: string;
  term: string;
  cass: string | null;
  examCategory: 'INTERNAL' | 'ENTRANCE';
  targetClass: number | null;
  settings: unknown;
  examDate: string;
  eventId: string | null;
}

/** Local copy of an edit, with its entry moved to the new date (or a new entry when none). */
async function writeEditLocally(ctx: WriteContext, e: EditedAssessment) {
  const ms = (ctx.now ?? Date.now)();
  let eventId = e.eventId;
  if (e.examDate) {
    const day = dayKeyMidnightIso(e.examDate);
    const existing = eventId
      ? ((await DB.get('events', eventId).catch(() => null)) as Loose | null)
      : null;
    try {
      if (existing) {
        await DB.put(
          'events',
          {
            ...existing,
            startDate: day,
            endDate: day,
            updatedAt: new Date(ms).toISOString(),
          } as never,
          { queue: true },
        );
      } else {
        const entry = calendarEntry({
          owner: 'Exam',
          ownerId: e.id,
          schoolId: ctx.schoolId,
          title: e.name.trim(),
          termId: e.term,
          date: e.examDate,
          now: () => ms,
        });
        await DB.put('events', entry as never, { queue: true });
        eventId = entry.id;
      }
    } catch (err) {
      console.error('[examShared] could not move the calendar entry:', err);
    }
  }
  await DB.put(
    'exams',
    {
      id: e.id,
      name: e.name.trim(),
      instructions: e.instructions,
      isFinalized: e.isFinalized,
      sessionId: e.session,
      termId: e.term,
      cassId: e.examCategory === 'ENTRANCE' ? null : e.cass,
      examCategory: e.examCategory || 'INTERNAL',
      targetClass: e.examCategory === 'ENTRANCE' ? e.targetClass : null,
      settings: e.settings,
      eventId,
      updatedAt: new Date(ms).toISOString(),
    } as never,
    { queue: true },
  );
}

export async function updateAssessment(ctx: WriteContext, e: EditedAssessment): Promise<boolean> {
  const saved = await serverFirst(
    ctx,
    {
      failed: 'Failed to update assessment',
      unreachable: 'Network error — saved offline, will retry',
      unreachableKind: 'error',
    },
    async () => {
      const data = await mutateOrThrow(ctx.client, UPDATE_EXAM, {
        input: {
          id: e.id,
          name: e.name.trim(),
          instructions: e.instructions,
          isFinalized: e.isFinalized,
          session: e.session,
          term: e.term,
          cass: e.examCategory === 'ENTRANCE' ? null : e.cass,
          examCategory: e.examCategory,
          targetClass: e.examCategory === 'ENTRANCE' ? e.targetClass : null,
          settings: cleanExamSettings(e.settings),
          school: ctx.schoolId,
          ...(e.examDate
            ? { event: { id: e.eventId, startDate: e.examDate, endDate: e.examDate } }
            : {}),
        },
      });
      const answer = data.updateExam as Loose;
      const updatedAt = new Date((ctx.now ?? Date.now)()).toISOString();
      const kept = await keepAnswer({ ...answer, updatedAt });
      ctx.notify('success', 'Assessment updated');
      return kept;
    },
    () => writeEditLocally(ctx, e),
  );
  return saved !== null;
}

/** Removes the assessment here (queuing the deletion) with its calendar entry. */
async function removeLocally(id: string) {
  const row = (await DB.get('exams', id).catch(() => null)) as Loose | null;
  const eventId = idOf(row?.eventId);
  await DB.remove('exams', id);
  if (eventId)
    await DB.remove('events', eventId).catch((err: unknown) =>
      console.error('[Exams] could not remove the calendar entry:', err),
    );
}

export async function deleteAssessment(ctx: WriteContext, id: string): Promise<boolean> {
  if (ctx.online) {
    try {
      await mutateOrThrow(ctx.client, DELETE_EXAM, { id });
    } catch (err) {
      if (isNetworkUnreachable(err)) {
        await removeLocally(id);
        ctx.notify('error', 'Deleted locally — will sync when online');
        return true;
      }
      if (!isNotFoundError(err)) {
        ctx.notify('error', graphQLErrorText(err) || 'Failed to delete assessment');
        return false;
      }
    }
  }
  try {
    await removeLocally(id);
  } catch (err) {
    ctx.notify('error', graphQLErrorText(err) || 'Failed to delete assessment');
    return false;
  }
  ctx.notify('success', 'Assessment deleted');
  return true;
}

export async function setAssessmentActive(
  ctx: WriteContext & { syncExams: () => Promise<unknown> },
  id: string,
  status: boolean,
): Promise<boolean> {
  if (!ctx.online) {
    ctx.notify('error', 'Activating an exam requires an internet connection.');
    return false;
  }
  try {
    const data = await mutateOrThrow(ctx.client, UPDATE_ACTIVE_EXAM, {
      input: { id, status },
    });
    const answer = data.updateActiveExam as Loose;
    // Only the switch is written: the answer names no version, so the row keeps the version and
    // time it has when this lands (a pull meanwhile included), and the pull below, newer than
    // that, brings the server's whole copy.
    const held = await DB.get('exams', id).catch(() => null);
    if (held) await keepServerCopy('exams', { id, acceptResponses: answer.acceptResponses });
    await ctx.syncExams().catch(() => undefined);
    ctx.notify('success', answer.acceptResponses ? 'Exam activated' : 'Exam deactivated');
    return true;
  } catch (err) {
    ctx.notify('error', graphQLErrorText(err) || 'Failed to update active status');
    return false;
  }
}
