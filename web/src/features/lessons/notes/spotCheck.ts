// The administrator's spot check of lesson notes: which list the filter shows, how a note's
// review reads, and how the list changes after an action.
import { counted } from '@tvh/common/naming/counted';

type Row = Record<string, unknown>;

export type SpotMode = 'To Approve' | 'Open Flags' | 'Browse';

export interface NoteFilter {
  reviewStatus?: string;
  hasOpenFlag?: boolean;
  teacher?: string;
  classSection?: string;
  subject?: string;
  term?: string;
  weekNumber?: number;
  search?: string;
}

export const TO_APPROVE: NoteFilter = { reviewStatus: 'PENDING' };
export const OPEN_FLAGS: NoteFilter = { hasOpenFlag: true };

const setKeys = (f: NoteFilter) =>
  Object.entries(f).filter(([, v]) => v !== undefined && v !== null && v !== '');

export function modeOf(filter: NoteFilter): SpotMode {
  const keys = setKeys(filter);
  if (keys.length === 1 && keys[0][0] === 'reviewStatus' && keys[0][1] === 'PENDING')
    return 'To Approve';
  if (keys.length === 1 && keys[0][0] === 'hasOpenFlag' && keys[0][1] === true) return 'Open Flags';
  return 'Browse';
}

/** The filter as sent: only the keys that are set. */
export const sentFilter = (filter: NoteFilter): NoteFilter => Object.fromEntries(setKeys(filter));

export const reviewStatusOf = (note: Row) =>
  typeof note.reviewStatus === 'string' && note.reviewStatus ? note.reviewStatus : 'PENDING';

export function reviewLabel(note: Row): string {
  const status = reviewStatusOf(note);
  if (status === 'APPROVED') return 'Approved';
  if (status === 'RETURNED') return 'Sent back';
  return 'Waiting for approval';
}

/** After approving or sending back: in "To Approve" the notes leave, elsewhere they are replaced. */
export function afterReview(list: Row[], answers: Row[], filter: NoteFilter): Row[] {
  const byId = new Map(answers.map((a) => [String(a.id), a]));
  if (modeOf(filter) === 'To Approve') return list.filter((n) => !byId.has(String(n.id)));
  return list.map((n) => byId.get(String(n.id)) ?? n);
}

/** After clearing a flag: a note left without open flags leaves a list of open flags. */
export function afterFlagCleared(list: Row[], answer: Row, filter: NoteFilter): Row[] {
  if (filter.hasOpenFlag === true && answer.hasOpenFlag !== true)
    return list.filter((n) => n.id !== answer.id);
  return list.map((n) => (n.id === answer.id ? answer : n));
}

export const approveAllQuestion = (n: number) =>
  `Approve the ${n} lesson notes shown? Students and parents will see them.`;

export const approveSelectedQuestion = (k: number) =>
  k === 1
    ? 'Approve 1 lesson note? Students and parents will see it.'
    : `Approve ${k} lesson notes? Students and parents will see them.`;

export const approvedToast = (n: number) =>
  n === 1 ? 'Approved. Students can see it now.' : `${counted(n, 'lesson note')} approved.`;

export const EMPTY_TEXT: Record<SpotMode, string> = {
  'To Approve': 'No lesson notes waiting for approval.',
  'Open Flags': 'No open flags.',
  Browse: 'No lesson notes match the current filters.',
};
