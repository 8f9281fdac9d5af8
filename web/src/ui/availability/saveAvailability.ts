// Saving availability: through the server while the connection is up, else (or once it drops
// mid-way) as queued local changes that the sync engine sends later.
import { DB } from '../../db';
import type { Availability, AvailabilityWindow } from '@tvh/common/timeWindows/windows';
import { normaliseWindows } from '@tvh/common/timeWindows/windows';
import { graphQLErrorText, isConnectionLoss } from '../data/serverErrorText';

type Plain = Record<string, unknown>;

/** A new local record id: a UUID where the platform gives one. */
export function newLocalId(now: () => number = Date.now): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  if (uuid) return uuid;
  return `local_${now()}_${Math.random().toString(36).slice(2, 8).padEnd(6, '0')}`;
}

export interface TeacherToSave {
  teacherId: string;
  name: string;
  record: Plain | null;
}

export interface SentAvailability {
  restricted?: boolean | null;
  windows?: AvailabilityWindow[] | null;
}

export interface WalkOutcome {
  saved: number;
  offline: boolean;
  failures: Array<{ name: string; message: string }>;
}

/**
 * Walks the teachers in order. A lost connection turns the rest of the walk, that teacher
 * included, into local changes; any other refusal is kept for that teacher and the walk goes on.
 */
export async function saveTeacherAvailabilities({
  teachers,
  availability,
  online,
  send,
}: {
  teachers: readonly TeacherToSave[];
  availability: Availability;
  online: boolean;
  send: (teacherId: string, availability: Availability) => Promise<SentAvailability | null>;
}): Promise<WalkOutcome> {
  const windows = normaliseWindows(availability.windows);
  const outcome: WalkOutcome = { saved: 0, offline: !online, failures: [] };
  for (const teacher of teachers) {
    if (!outcome.offline) {
      try {
        const answer = await send(teacher.teacherId, {
          restricted: availability.restricted,
          windows,
        });
        await writeTeacherRecord(
          teacher,
          {
            restricted: answer?.restricted ?? false,
            windows: answer?.windows ? normaliseWindows(answer.windows) : windows,
          },
          false,
        );
        outcome.saved += 1;
        continue;
      } catch (err) {
        if (!isConnectionLoss(err)) {
          outcome.failures.push({ name: teacher.name, message: graphQLErrorText(err) ?? '' });
          continue;
        }
        outcome.offline = true;
      }
    }
    try {
      await writeTeacherRecord(teacher, { restricted: availability.restricted, windows }, true);
      outcome.saved += 1;
    } catch (err) {
      outcome.failures.push({ name: teacher.name, message: graphQLErrorText(err) ?? '' });
    }
  }
  return outcome;
}

async function writeTeacherRecord(
  teacher: TeacherToSave,
  availability: Availability,
  queued: boolean,
) {
  const id =
    typeof teacher.record?.id === 'string' && teacher.record.id ? teacher.record.id : newLocalId();
  await DB.put(
    'teacher_availability',
    {
      id,
      teacherId: teacher.teacherId,
      timesRestricted: availability.restricted ? 1 : 0,
      timesWindows: availability.windows,
    } as never,
    { queue: queued },
  );
}

/** The toasts after a walk: the first failure, then what was saved. */
export function walkMessages(
  outcome: WalkOutcome,
): Array<{ kind: 'error' | 'success' | 'warning'; text: string }> {
  const out: Array<{ kind: 'error' | 'success' | 'warning'; text: string }> = [];
  if (outcome.failures.length > 0)
    out.push({
      kind: 'error',
      text: outcome.failures[0].message || 'Could not save the availability.',
    });
  if (outcome.saved > 0) {
    const text =
      outcome.saved === 1
        ? 'Availability saved'
        : `Availability saved for ${outcome.saved} teachers`;
    out.push(
      outcome.offline
        ? {
            kind: 'warning',
            text: `${text} on this computer. It will be sent when you're back online.`,
          }
        : { kind: 'success', text },
    );
  }
  return out;
}
