// The local records of awards, their holders and vote sessions, as the pages read them.
import type { VoteSession } from './voteRules';

export interface AwardRecord {
  id: string;
  schoolId?: string | null;
  title: string;
  description?: string | null;
  category?: string | null;
  applicableTo?: string[] | null;
  criteria?: { basedOn?: string | null; score?: unknown; subject?: unknown } | null;
  isActive?: number | boolean | null;
  isCustom?: number | boolean | null;
  createdAt?: string | null;
  updatedAt?: string | null;
  isDirty?: number | boolean | null;
  _deleted?: unknown;
  [key: string]: unknown;
}

export interface AssignmentRecord {
  id: string;
  schoolId?: string | null;
  awardId?: string | null;
  sessionId?: string | null;
  termId?: string | null;
  awardee?: unknown;
  awardeeResolved?: unknown;
  session?: { id?: string; year?: number | string | null } | null;
  term?: { id?: string; name?: string | null } | null;
  _deleted?: unknown;
  [key: string]: unknown;
}

export interface VoteSessionRecord extends VoteSession {
  session?: { id?: string; year?: number | string | null } | null;
  term?: { id?: string; name?: string | null } | null;
  applicableTo?: string[] | null;
  isDirty?: number | boolean | null;
  _deleted?: unknown;
}

/** A missing isActive counts as active. */
export const isActiveAward = (a: AwardRecord) =>
  a.isActive === undefined || a.isActive === null || !!a.isActive;
