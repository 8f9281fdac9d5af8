// The steps behind "Take action": the record, the notices, the student's points and status,
// and the house's points. Each later step runs even when an earlier optional one failed; the
// outcome says what was done and what was not.
import type { ApolloClient } from '@apollo/client';
import { AWARD_HOUSE_POINTS } from '../../sync/operations/studentPageDocuments';
import {
  CREATE_DISCIPLINARY_RECORD,
  UPDATE_DISCIPLINARY_RECORD,
} from '../../sync/operations/disciplineDocuments';
import { GET_STUDENT_POINTS } from './api/studentPageDocuments';
import { UPDATE_STUDENT } from '../../sync/operations/students';
import { mutateOrThrow, queryOrThrow } from '../../ui/data/serverCall';
import { disciplineLabel, sendNotice, type DisciplinaryRecordInput } from '../../ui/discipline';
import type { LinkedParent } from '../../ui/discipline';
import { failureText } from '../../ui/failureText';
import { titleCase } from '@tvh/common/naming/textCase';

export const SEVERITY_POINTS: Readonly<Record<string, number>> = {
  MINOR: 2,
  MODERATE: 5,
  MAJOR: 10,
  SEVERE: 20,
};

export const MAX_HOUSE_POINTS = 50;

export interface ActionChoices {
  notifyStudent: boolean;
  notifyParents: boolean;
  deductPoints: boolean;
  /** The typed number, "" when left empty. */
  points: string;
  deductHouse: boolean;
  housePoints: string;
  /** "" for no change. */
  newStatus: string;
}

export interface ActionContext {
  schoolId: string;
  student: { id: string; name: string };
  parents: readonly LinkedParent[];
  /** The matched school house, when the student's house names one. */
  house: { id: string; name: string } | null;
  /** The school takes house points off for records by itself. */
  automaticHouseDeduction: boolean;
  now: () => Date;
}

export interface ActionOutcome {
  /** Set when the record itself could not be made: nothing else ran. */
  recordError: string | null;
  done: string[];
  failures: string[];
  /** The student as the server answered the update, when it ran. */
  updatedStudent: Record<string, unknown> | null;
}

const whole = (typed: string, fallback: number) => {
  const n = typed.trim() === '' ? fallback : Number(typed);
  return Number.isFinite(n) ? Math.round(n) : fallback;
};

type Client = ApolloClient<unknown>;

export async function takeAction(
  client: Client,
  record: DisciplinaryRecordInput,
  choices: ActionChoices,
  ctx: ActionContext,
): Promise<ActionOutcome> {
  const outcome: ActionOutcome = {
    recordError: null,
    done: [],
    failures: [],
    updatedStudent: null,
  };
  let recordId: string | null = null;
  try {
    const data = await mutateOrThrow(client, CREATE_DISCIPLINARY_RECORD, {
      input: { ...record, school: ctx.schoolId },
    });
    const made = data.createDisciplinaryRecord;
    recordId = made?.id ?? null;
  } catch (err) {
    outcome.recordError = failureText(err, 'Could not save the disciplinary record.');
    return outcome;
  }
  if (!recordId) {
    outcome.recordError = 'Could not save the disciplinary record.';
    return outcome;
  }
  outcome.done.push('Disciplinary record created');

  const text = [record.description, record.actionTaken ? `Action taken: ${record.actionTaken}` : '']
    .filter(Boolean)
    .join('\n');

  if (choices.notifyStudent) {
    try {
      await sendNotice(client, {
        recipientId: ctx.student.id,
        recipientModel: 'Student',
        name: ctx.student.name,
        title: `Disciplinary notice: ${record.title}`,
        message: text || 'A disciplinary record has been added to your file.',
        type: 'ALERT',
      });
      outcome.done.push('student notified');
    } catch (err) {
      outcome.failures.push(`notify student (${failureText(err, 'failed')})`);
    }
  }

  if (choices.notifyParents && ctx.parents.length) {
    let reached = 0;
    for (const parent of ctx.parents) {
      try {
        await sendNotice(client, {
          recipientId: parent.id,
          recipientModel: 'Parent',
          name: parent.name,
          title: `Disciplinary notice: ${record.title}`,
          message: text
            ? `${ctx.student.name}: ${text}`
            : `A disciplinary record has been added for ${ctx.student.name}.`,
          type: 'ALERT',
        });
        reached += 1;
      } catch (err) {
        outcome.failures.push(`notify ${parent.name} (${failureText(err, 'failed')})`);
      }
    }
    if (reached) {
      outcome.done.push(reached === 1 ? 'parent notified' : `${reached} parents notified`);
      try {
        await mutateOrThrow(client, UPDATE_DISCIPLINARY_RECORD, {
          input: { id: recordId, parentNotified: true, parentNotifiedAt: ctx.now().toISOString() },
        });
      } catch (err) {
        console.warn('[StudentActionDialog] could not mark the parents as told:', err);
      }
    }
  }

  const severityPoints = SEVERITY_POINTS[record.severity] ?? 0;
  const points = choices.deductPoints ? Math.max(0, whole(choices.points, severityPoints)) : 0;
  if (points > 0 || choices.newStatus) {
    try {
      const input: Record<string, unknown> = { id: ctx.student.id };
      if (points > 0) {
        // Points as the server holds them now: the page's copy may be stale, and two
        // deductions from the same stale value would overwrite each other.
        // A refused read must stop the deduction, not count from a made-up 100.
        const fresh = await queryOrThrow(client, GET_STUDENT_POINTS, { id: ctx.student.id });
        const current = fresh.student?.behavioralPoints;
        input.behavioralPoints = Math.max(
          0,
          (typeof current === 'number' ? current : 100) - points,
        );
      }
      if (choices.newStatus) input.status = choices.newStatus;
      const data = await mutateOrThrow(client, UPDATE_STUDENT, { input });
      outcome.updatedStudent = data.updateStudent ?? null;
      if (points > 0) outcome.done.push(`${points} behaviour points deducted`);
      if (choices.newStatus) outcome.done.push(`status set to ${titleCase(choices.newStatus)}`);
    } catch (err) {
      outcome.failures.push(`update the student (${failureText(err, 'failed')})`);
    }
  }

  if (ctx.house && !ctx.automaticHouseDeduction && choices.deductHouse) {
    const amount = Math.min(
      MAX_HOUSE_POINTS,
      Math.max(0, whole(choices.housePoints, severityPoints)),
    );
    if (amount > 0) {
      try {
        await mutateOrThrow(client, AWARD_HOUSE_POINTS, {
          schoolId: ctx.schoolId,
          houseId: ctx.house.id,
          amount: -amount,
          reason: `Disciplinary: ${disciplineLabel(record.category)}`,
        });
        outcome.done.push(`${amount} points off ${ctx.house.name} house`);
      } catch (err) {
        outcome.failures.push(`house points (${failureText(err, 'failed')})`);
      }
    }
  }
  return outcome;
}

/** The toast of an outcome: [kind, text]. */
export function outcomeToast(outcome: ActionOutcome): ['success' | 'error', string] {
  const done = outcome.done.join(', ');
  if (outcome.failures.length)
    return ['error', `${done}. Not done: ${outcome.failures.join('; ')}`];
  return ['success', done];
}

/** The school house a student's house text names (trimmed, any case), if any. */
export function matchHouse<H extends { name: string }>(
  house: unknown,
  houses: readonly H[],
): H | null {
  const wanted = typeof house === 'string' ? house.trim().toLowerCase() : '';
  if (!wanted) return null;
  return houses.find((h) => h.name.trim().toLowerCase() === wanted) ?? null;
}
