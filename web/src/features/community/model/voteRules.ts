// The rules of a vote session: who wins, when voting has closed, and what may be done offline.
import { personIdOf, plainRef } from './personRef';

export interface Nominee {
  id?: unknown;
  nominee: unknown;
  isSelected?: boolean | null;
  isDisqualified?: boolean | null;
  disqualifiedReason?: string | null;
  disqualifiedOn?: string | null;
  disqualifiedBy?: string | null;
  voteCount?: number | null;
}

export interface VoteSession {
  id: string;
  schoolId?: string | null;
  sessionId?: string | null;
  termId?: string | null;
  title?: string | null;
  description?: string | null;
  status?: string | null;
  decidedBy?: string | null;
  duration?: { start?: string | null; end?: string | null } | null;
  voteSessionModel?: { id?: unknown; model?: unknown } | null;
  nominees?: Nominee[] | null;
  result?: { id?: unknown; result?: unknown }[] | null;
  voteRecords?: unknown[] | null;
  updatedAt?: string | null;
  [key: string]: unknown;
}

export const OFFLINE_NOT_CLOSED = 'Offline conclusion is only allowed after voting closes';
export const OFFLINE_TIED = 'The vote is tied — pick an explicit winner';
export const OFFLINE_STARTED = 'Go online to disqualify after voting has started';

/** The local column defaults to lower case; a missing status reads PENDING. */
export const statusOf = (session: VoteSession) =>
  (typeof session.status === 'string' && session.status ? session.status : 'PENDING').toUpperCase();

const countOf = (n: Nominee) => Number(n.voteCount) || 0;

export function voteWinner(nominees: readonly Nominee[] | null | undefined): {
  winner: unknown;
  tie: boolean;
} {
  const left = (nominees ?? []).filter((n) => !n.isDisqualified);
  if (left.length === 0) return { winner: null, tie: false };
  const sorted = [...left].sort((a, b) => countOf(b) - countOf(a));
  const tie = sorted.length >= 2 && countOf(sorted[0]) === countOf(sorted[1]);
  return { winner: tie ? null : sorted[0].nominee, tie };
}

/** A session without a closing time never counts as closed. */
export function votingClosed(session: VoteSession, now: number): boolean {
  const end = session.duration?.end;
  if (!end) return false;
  const at = Date.parse(end);
  return Number.isFinite(at) && at < now;
}

export function votingStarted(session: VoteSession): boolean {
  return (
    (session.nominees ?? []).some((n) => countOf(n) > 0) || (session.voteRecords ?? []).length > 0
  );
}

export const isAwardLinked = (session: VoteSession) => session.voteSessionModel?.model === 'Award';

export const totalVotes = (session: VoteSession) =>
  (session.nominees ?? []).reduce((sum, n) => sum + countOf(n), 0);

/**
 * Why the conclude button cannot be pressed yet, if it cannot.
 * `winnerChosen` is the winner picked in the dialog.
 */
export function concludeBlock(
  session: VoteSession,
  winnerChosen: boolean,
  online: boolean,
  now: number,
): string | null {
  const byVotes = (session.decidedBy ?? 'VOTES') === 'VOTES';
  const { tie } = voteWinner(session.nominees);
  if (byVotes && tie && !winnerChosen) return 'The vote is tied — pick a winner below';
  if (byVotes || winnerChosen) {
    return !online && !votingClosed(session, now)
      ? 'Offline conclusion is only allowed after the voting window closes'
      : null;
  }
  return 'Pick a winner below';
}

export const localId = (now: number) => `local_${now}`;

export interface OfflineConclusion {
  session: VoteSession;
  assignment: Record<string, unknown> | null;
}

/** The concluded session and, when it decides an award, the winner's assignment; or the refusal. */
export function concludeOffline(
  session: VoteSession,
  chosen: unknown,
  now: number,
): OfflineConclusion | { error: string } {
  if (!votingClosed(session, now)) return { error: OFFLINE_NOT_CLOSED };
  const winner = plainRef(chosen ?? voteWinner(session.nominees).winner);
  if (!winner) return { error: OFFLINE_TIED };
  const stamp = new Date(now).toISOString();
  const concluded: VoteSession = {
    ...session,
    status: 'CONCLUDED',
    nominees: (session.nominees ?? []).map((n) => ({
      ...n,
      isSelected: personIdOf(n.nominee) === winner.id,
    })),
    result: [{ result: winner }],
    updatedAt: stamp,
  };
  const awardId = isAwardLinked(session) ? personIdOf(session.voteSessionModel) : null;
  const assignment = awardId
    ? {
        id: localId(now),
        schoolId: session.schoolId ?? null,
        awardId,
        sessionId: session.sessionId ?? null,
        termId: session.termId ?? null,
        awardee: winner,
        updatedAt: stamp,
      }
    : null;
  return { session: concluded, assignment };
}

/** The nominee marked out by the administrator; refused once voting has started. */
export function disqualifyOffline(
  session: VoteSession,
  nominee: unknown,
  reason: string,
  now: number,
): VoteSession | { error: string } {
  if (votingStarted(session)) return { error: OFFLINE_STARTED };
  const target = personIdOf(nominee);
  return {
    ...session,
    nominees: (session.nominees ?? []).map((n) =>
      personIdOf(n.nominee) === target
        ? {
            ...n,
            isDisqualified: true,
            disqualifiedReason: reason,
            disqualifiedOn: new Date(now).toISOString(),
            disqualifiedBy: 'ADMIN',
          }
        : n,
    ),
    updatedAt: new Date(now).toISOString(),
  };
}
