// The conflict queue: every teacher booked twice in one slot, with slots settled on this page
// hidden at once, before the refetched queue arrives.
import { useQuery } from '@apollo/client';
import { useCallback, useMemo, useState } from 'react';
import {
  GET_AVAILABILITY_CONFLICTS,
  RESOLVE_AVAILABILITY_CONFLICT,
} from '../api/classTimetableDocuments';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { conflictKey, readConflicts, type ConflictRecord } from './conflictKeeper';

export interface ResolveArgs {
  teacherId: string;
  day: string;
  period: number;
  winningTimetableId: string;
}

export interface ResolveResult {
  teacher: string;
  winningTimetableId: string;
  loserTimetableId: string | null;
}

export type ResolveOutcome = { ok: true; result: ResolveResult } | { ok: false; message: string };

export function useAvailabilityConflicts() {
  const { data, loading, error, refetch } = useQuery(GET_AVAILABILITY_CONFLICTS, {
    fetchPolicy: 'cache-and-network',
  });
  const [send] = useServerMutation(RESOLVE_AVAILABILITY_CONFLICT);
  const [resolved, setResolved] = useState<ReadonlySet<string>>(new Set());
  const [resolvingKey, setResolvingKey] = useState<string | null>(null);
  const [lastResult, setLastResult] = useState<ResolveResult | null>(null);

  const queue = useMemo<ConflictRecord[]>(
    () =>
      readConflicts(data?.availabilityConflicts)
        .map((r) => ({
          ...r,
          conflictSlots: r.conflictSlots.filter(
            (s) => !resolved.has(conflictKey(r.teacher?.id ?? '', s.day, s.period)),
          ),
        }))
        .filter((r) => r.conflictSlots.length > 0),
    [data, resolved],
  );
  const totalConflicts = queue.reduce((n, r) => n + r.conflictSlots.length, 0);

  const resolve = useCallback(
    async (args: ResolveArgs): Promise<ResolveOutcome> => {
      const key = conflictKey(args.teacherId, args.day, args.period);
      setResolvingKey(key);
      try {
        const answer = await send({ variables: args });
        const result = answer.data?.resolveTeacherAvailabilityConflict as ResolveResult;
        setResolved((prev) => new Set([...prev, key]));
        setLastResult(result);
        void refetch().catch(() => undefined);
        return { ok: true, result };
      } catch (err) {
        const message = (err as { message?: string })?.message;
        return { ok: false, message: message || 'Could not resolve this clash. Try again.' };
      } finally {
        setResolvingKey(null);
      }
    },
    [send, refetch],
  );

  return {
    queue,
    totalConflicts,
    loading,
    error,
    refetch,
    resolve,
    resolvingKey,
    keyOf: conflictKey,
    lastResult,
  };
}
