// What the awards page changes: awards, their holders, and polls opened from an award.
// Online the server answers at once and its record is kept clean; offline the change is queued.
import { useApolloClient, type DocumentNode } from '@apollo/client';
import { useCallback } from 'react';
import { DB } from '@/db';
import {
  CREATE_AWARD,
  CREATE_AWARD_ASSIGNMENT,
  CREATE_VOTE_SESSION,
  DELETE_AWARD,
  DELETE_AWARD_ASSIGNMENT,
  UPDATE_AWARD,
} from '../api/awardDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave, type MutationResult } from '@/ui/data/useOfflineSave';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { useClock } from '../model/clock';
import type { AssignmentRecord, AwardRecord } from '../model/records';
import { localId } from '../model/voteRules';
import { sessionInputOf, type NewVoteSession } from '../model/voteSessionInput';

type Data = Record<string, unknown>;

export interface AwardFormValues {
  title: string;
  description: string;
  category: string;
  applicableTo: string[];
  criteria: { basedOn: string | null; subject?: string };
  isActive: boolean;
  isCustom: true;
}

export interface Awardee {
  id: string;
  model: string;
}

export const recordOf = (field: string) => (data: Data) =>
  data[field] ? (withoutTypenames(data[field]) as Data & { id?: unknown }) : null;

export function useMutate() {
  const client = useApolloClient();
  return useCallback(
    // A refusal rejects, so the offline save shows it and keeps nothing; a lost connection
    // rejects with the network error, which the save keeps for later.
    (mutation: DocumentNode, variables: Data) => (): Promise<MutationResult> =>
      mutateOrThrow(client, mutation, variables).then((data) => ({ data })),
    [client],
  );
}

/** Opens a vote session, from the awards page's poll or the vote sessions page's form. */
export function useOpenPoll(schoolId: string | null, reload?: () => unknown) {
  const mutate = useMutate();
  const now = useClock();
  const sessions = useOfflineSave({ store: 'vote_sessions', reload });
  return useCallback(
    (session: NewVoteSession) => {
      const input = sessionInputOf(session, schoolId);
      return sessions.save({
        mutate: mutate(CREATE_VOTE_SESSION, { input }),
        pickRecord: recordOf('createVoteSession'),
        localRecord: { ...input, id: localId(now()), updatedAt: new Date(now()).toISOString() },
        successMessage: 'Vote session opened',
        offlineMessage: 'Vote session saved offline — will sync when online',
      });
    },
    [sessions, mutate, now, schoolId],
  );
}

export function useAwardActions(
  schoolId: string | null,
  reload: { awards: () => unknown; assignments: () => unknown },
  assignments: readonly AssignmentRecord[],
) {
  const mutate = useMutate();
  const now = useClock();
  const awards = useOfflineSave({ store: 'awards', reload: reload.awards });
  const held = useOfflineSave({ store: 'award_assignments', reload: reload.assignments });

  const saveAward = useCallback(
    (award: AwardRecord | null, fields: AwardFormValues) => {
      const stamp = new Date(now()).toISOString();
      return awards.save({
        mutate: award
          ? mutate(UPDATE_AWARD, { input: { id: award.id, ...fields } })
          : mutate(CREATE_AWARD, { input: { ...fields, school: schoolId } }),
        pickRecord: recordOf(award ? 'updateAward' : 'createAward'),
        localRecord: {
          ...(award ?? {}),
          ...fields,
          id: award?.id ?? localId(now()),
          schoolId,
          createdAt: award?.createdAt ?? stamp,
          updatedAt: stamp,
        },
        successMessage: award ? 'Award updated' : 'Award created',
        offlineMessage: 'Saved offline — will sync when online',
      });
    },
    [awards, mutate, now, schoolId],
  );

  const deleteAward = useCallback(
    async (award: AwardRecord) => {
      const done = await awards.removeRecord({
        mutate: mutate(DELETE_AWARD, { id: award.id }),
        id: award.id,
        successMessage: 'Award removed',
      });
      if (!done) return false;
      // The server drops the award's holders with it; here they go at once, without queueing
      // deletes of their own for records the server removes anyway.
      const holders = assignments.filter((x) => x.awardId === award.id).map((a) => a.id);
      try {
        await DB.removeMany('award_assignments', holders);
      } catch (err) {
        console.error('[Awards] removing the holders of a deleted award failed:', err);
      }
      await reload.assignments();
      return true;
    },
    [awards, assignments, mutate, reload],
  );

  const assign = useCallback(
    (award: AwardRecord, awardee: Awardee, sessionId: string, termId: string) =>
      held.save({
        mutate: mutate(CREATE_AWARD_ASSIGNMENT, {
          input: {
            award: award.id,
            awardee,
            school: schoolId,
            session: sessionId || null,
            term: termId || null,
          },
        }),
        pickRecord: recordOf('createAwardAssignment'),
        localRecord: {
          id: localId(now()),
          schoolId,
          awardId: award.id,
          sessionId: sessionId || null,
          termId: termId || null,
          awardee,
          updatedAt: new Date(now()).toISOString(),
        },
        successMessage: 'Award assigned',
        offlineMessage: 'Assigned offline — will sync when online',
      }),
    [held, mutate, now, schoolId],
  );

  const removeAssignment = useCallback(
    (assignment: AssignmentRecord) =>
      held.removeRecord({
        mutate: mutate(DELETE_AWARD_ASSIGNMENT, { id: assignment.id }),
        id: assignment.id,
        successMessage: 'Assignment removed',
      }),
    [held, mutate],
  );

  const openPoll = useOpenPoll(schoolId);

  return { saveAward, deleteAward, assign, removeAssignment, openPoll };
}
