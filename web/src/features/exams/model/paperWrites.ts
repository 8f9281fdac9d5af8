// Saving papers: through the server while online, else as queued local changes. Every local
// copy and every queued change holds the duration in seconds, as the server's answers do; only
// the forms and the two mutations speak minutes.
import { DB } from '@/db';
import { CREATE_EXAM_TYPE, DELETE_EXAM_TYPE, UPDATE_EXAM_TYPE } from '../api/examDocuments';
import { isNotFoundError } from '@/ui/data/isNotFoundError';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { graphQLErrorText } from '@/ui/data/serverErrorText';
import { dayKeyMidnightIso } from '@tvh/common/dates/utcDays';
import type { WriteContext } from './assessmentWrites';
import { serverFirst } from './serverFirst';
import { calendarEntry, dayAtClock } from './calendarEntry';
import { cleanExamSettings } from './examSettings';
import { secondsOf, type PaperSchedule } from './paperRules';

type Loose = Record<string, unknown>;

export const DEFAULT_PAPER_SETTINGS = {
  navigation: { allowBackNavigation: true, showOneQuestionAtATime: true },
  randomization: {
    shuffleSubjects: true,
    shuffleSections: true,
    shuffleQuestions: true,
    shuffleOptions: true,
  },
  submission: { autoSubmitOnTimeUp: true },
};

export interface PaperOwner {
  id: string;
  termId: string | null;
  schoolId: string;
}

const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  const id = (v as Loose | null)?.id;
  return typeof id === 'string' && id ? id : null;
};

function eventInput(s: PaperSchedule) {
  return {
    startDate: s.date,
    endDate: s.date,
    startTime: dayAtClock(s.date, s.startTime),
    endTime: dayAtClock(s.date, s.endTime),
  };
}

async function keepAnswer(answer: Loose): Promise<Loose> {
  const { event, __typename: _t, invigilators, ...rest } = answer;
  const paper = {
    ...rest,
    examId: idOf(answer.exam),
    schoolId: idOf(answer.school),
    eventId: idOf(event),
    invigilators,
  };
  await keepServerCopy('exam_types', paper as never);
  if (event && idOf(event)) {
    const { __typename: _e, term, ...entry } = event as Loose;
    // The server holds the entry; a local copy that fails comes back with the next pull.
    await keepServerCopy('events', { ...entry, termId: idOf(term) } as never).catch(
      (err: unknown) => console.error('[ExamTypes] could not keep the calendar entry:', err),
    );
  }
  return paper;
}

export interface NewPaper {
  type: string;
  minutes: number | null;
  schedule: PaperSchedule;
}

export async function createPaper(
  ctx: WriteContext,
  owner: PaperOwner,
  input: NewPaper,
): Promise<Loose | null> {
  const scheduled = !!(input.schedule.date && input.schedule.startTime && input.schedule.endTime);
  const ms = (ctx.now ?? Date.now)();
  const id = `local_${ms}`;
  const entry = scheduled
    ? calendarEntry({
        owner: 'ExamType',
        ownerId: id,
        schoolId: owner.schoolId,
        title: input.type.trim(),
        termId: owner.termId,
        date: input.schedule.date,
        startTime: input.schedule.startTime,
        endTime: input.schedule.endTime,
        now: () => ms,
      })
    : null;
  const paper = {
    id,
    examId: owner.id,
    schoolId: owner.schoolId,
    type: input.type.trim(),
    isActive: false,
    timeAllowed: secondsOf(input.minutes),
    settings: DEFAULT_PAPER_SETTINGS,
    eventId: entry?.id ?? null,
    updatedAt: new Date(ms).toISOString(),
  };
  const saved = await serverFirst(
    ctx,
    { failed: 'Failed to create type', unreachable: 'Network error — saved offline' },
    async () => {
      const data = await mutateOrThrow(ctx.client, CREATE_EXAM_TYPE, {
        input: {
          exam: owner.id,
          type: input.type.trim(),
          timeAllowed: input.minutes,
          settings: DEFAULT_PAPER_SETTINGS,
          isActive: false,
          event: scheduled ? eventInput(input.schedule) : null,
        },
      });
      const kept = await keepAnswer(data.createExamType as Loose);
      ctx.notify('success', 'Assessment category created');
      return kept;
    },
    async () => {
      if (entry) await DB.put('events', entry as never, { queue: true });
      await DB.put('exam_types', paper as never, { queue: true });
    },
  );
  return saved === true ? paper : saved;
}

export interface EditedPaper {
  id: string;
  examId: string;
  type: string;
  minutes: number | null;
  isActive: boolean;
  settings: unknown;
  invigilators: Array<{ id: string; firstName?: string | null; lastName?: string | null }>;
  eventId: string | null;
  schedule: PaperSchedule;
}

/**
 * The local copy of an edit. Its calendar entry moves to the new date and times; a paper that
 * had none gets a new entry linked to it, so the schedule typed offline is not lost.
 */
async function writeEditLocally(ctx: WriteContext, owner: PaperOwner, e: EditedPaper) {
  const ms = (ctx.now ?? Date.now)();
  const day = dayKeyMidnightIso(e.schedule.date);
  const times = eventInput(e.schedule);
  const existing = e.eventId
    ? ((await DB.get('events', e.eventId).catch(() => null)) as Loose | null)
    : null;
  let eventId = e.eventId;
  if (existing) {
    await DB.put(
      'events',
      {
        ...existing,
        startDate: day,
        endDate: day,
        startTime: times.startTime,
        endTime: times.endTime,
        updatedAt: new Date(ms).toISOString(),
      } as never,
      { queue: true },
    );
  } else {
    const entry = calendarEntry({
      owner: 'ExamType',
      ownerId: e.id,
      schoolId: owner.schoolId,
      title: e.type.trim(),
      termId: owner.termId,
      date: e.schedule.date,
      startTime: e.schedule.startTime,
      endTime: e.schedule.endTime,
      now: () => ms,
    });
    await DB.put('events', entry as never, { queue: true });
    eventId = entry.id;
  }
  await DB.put(
    'exam_types',
    {
      id: e.id,
      examId: e.examId,
      type: e.type.trim(),
      isActive: e.isActive,
      timeAllowed: secondsOf(e.minutes),
      settings: e.settings,
      invigilators: e.invigilators,
      eventId,
      updatedAt: new Date(ms).toISOString(),
    } as never,
    { queue: true },
  );
}

export async function updatePaper(
  ctx: WriteContext,
  owner: PaperOwner,
  e: EditedPaper,
): Promise<boolean> {
  const saved = await serverFirst(
    ctx,
    { failed: 'Failed to update type', unreachable: 'Network error — saved offline, will retry' },
    async () => {
      const data = await mutateOrThrow(ctx.client, UPDATE_EXAM_TYPE, {
        input: {
          id: e.id,
          type: e.type.trim(),
          timeAllowed: e.minutes,
          isActive: e.isActive,
          settings: cleanExamSettings(e.settings),
          invigilators: e.invigilators.map((t) => t.id),
          event: eventInput(e.schedule),
        },
      });
      const kept = await keepAnswer(data.updateExamType as Loose);
      ctx.notify('success', 'Type updated');
      return kept;
    },
    () => writeEditLocally(ctx, owner, e),
  );
  return saved !== null;
}

/** Deleting needs the server; a paper it no longer knows is forgotten here too. */
export async function deletePaper(ctx: WriteContext, id: string): Promise<boolean> {
  try {
    await mutateOrThrow(ctx.client, DELETE_EXAM_TYPE, { id });
  } catch (err) {
    if (!isNotFoundError(err)) {
      ctx.notify('error', graphQLErrorText(err) || 'Failed to delete type');
      return false;
    }
  }
  await DB.remove('exam_types', id).catch(() => undefined);
  ctx.notify('success', 'Type deleted');
  return true;
}
