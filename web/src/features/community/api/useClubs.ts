// The school's clubs as the local view lists them, with saving offline first and the roster
// actions that only the server can make.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback, useEffect, useState } from 'react';
import { DB } from '@/db';
import { CREATE_CLUB, CREATE_EVENT, DELETE_CLUB, UPDATE_CLUB } from './communityDocuments';
import { isNotFoundError } from '@/ui/data/isNotFoundError';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useServerAction } from '@/ui/data/useServerMutation';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { useNotify, useSchoolId } from '@/ui/kit';
import { clubPayload, type ClubDraft } from '../model/clubRules';

type Row = Record<string, unknown>;

export interface ClubRow extends Row {
  id: string;
  name?: string | null;
  description?: string | null;
  category?: string | null;
  isActive?: number | boolean | null;
  maxMembers?: number | null;
  duesAmount?: number | null;
  duesFrequency?: string | null;
  patronId?: string | null;
  patron?: { id?: string; firstName?: string; lastName?: string } | null;
  leadershipTeam?: Row[] | null;
  membership?: Row[] | null;
  memberIds?: unknown;
  activeMemberCount?: number | null;
  pendingMemberCount?: number | null;
  isDirty?: number | boolean;
  _deleted?: number | boolean;
  createdAt?: string | null;
}

/** A server club as the local store keeps it. */
export function storedClub(answer: Row, schoolId: string | null): Row {
  const club = withoutTypenames(answer);
  const school = club.school as Row | string | null | undefined;
  const owner = typeof school === 'string' ? school : (school?.id as string | undefined);
  return {
    ...club,
    school: undefined,
    schoolId: owner ?? schoolId,
    updatedAt: club.updatedAt ?? new Date().toISOString(),
  };
}

export const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

export function useClubList() {
  const school = useSchoolId('admin');
  const list = useLoadFromDB<ClubRow>({
    store: 'clubs_with_patron',
    pageSize: 500,
    ...(school ? { filters: { schoolId: school } } : {}),
  });
  useFetchWhenEmpty('clubs', { schoolId: school }, list);
  return { ...list, school };
}

export function useClubSave(reload: () => Promise<void>) {
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const notify = useNotify();
  const online = useIsOnline();
  const { save } = useOfflineSave({ store: 'clubs', reload });

  const saveClub = useCallback(
    async (draft: ClubDraft, existing: ClubRow | null, now = new Date()) => {
      const payload = clubPayload(draft);
      const field = existing ? 'updateClub' : 'createClub';
      const result = await save({
        mutate: () =>
          mutateOrThrow(client, existing ? UPDATE_CLUB : CREATE_CLUB, {
            input: existing ? { id: existing.id, ...payload } : { ...payload, school },
          }).then((data) => ({ data })),
        pickRecord: (data) => (data[field] ? storedClub(data[field] as Row, school) : null),
        localRecord: {
          id: existing?.id ?? `local_${now.getTime()}`,
          schoolId: school,
          // The roster is the server's: an offline edit carries it unchanged.
          membership: existing?.membership ?? [],
          members: existing ? (existing.memberIds ?? []) : [],
          ...payload,
          createdAt: existing?.createdAt ?? now.toISOString(),
          updatedAt: now.toISOString(),
        },
        successMessage: existing ? 'Club updated' : 'Club created',
        offlineMessage: 'Saved offline — will sync when online',
      });
      return result !== false;
    },
    [client, save, school],
  );

  const deleteClub = useCallback(
    async (club: ClubRow) => {
      try {
        if (online) {
          try {
            await mutateOrThrow(client, DELETE_CLUB, { id: club.id });
          } catch (err) {
            if (!isNotFoundError(err)) throw err;
          }
          await DB.removeMany('clubs', [club.id]);
        } else {
          await DB.remove('clubs', club.id);
        }
        await reload();
        notify('success', 'Club removed');
        return true;
      } catch (err) {
        notify('error', messageOf(err, 'Failed to delete club'));
        return false;
      }
    },
    [client, notify, online, reload],
  );

  return { saveClub, deleteClub };
}

/** One roster, dues or decision action: the server's answer is kept clean here. */
export function useRosterAction(reload: () => Promise<void>) {
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const notify = useNotify();
  const online = useIsOnline();
  const [busy, setBusy] = useState(false);
  const run = useCallback(
    async (doc: DocumentNode, input: Row, message: string) => {
      if (!online) {
        notify('error', 'This action requires an internet connection');
        return false;
      }
      setBusy(true);
      try {
        const data = await mutateOrThrow<Record<string, Row>>(client, doc, { input });
        const answer = Object.values(data)[0];
        if (answer) await keepServerCopy('clubs', storedClub(answer, school));
        await reload();
        notify('success', message);
        return true;
      } catch (err) {
        notify('error', messageOf(err, 'Action failed'));
        return false;
      } finally {
        setBusy(false);
      }
    },
    [client, notify, online, reload, school],
  );
  return { run, busy, online, recorder: { id: school, model: 'School' } };
}

/** All local rows of a store, for the pickers. */
export function useAllLocal(store: string) {
  const [rows, setRows] = useState<Row[]>([]);
  useEffect(() => {
    let live = true;
    DB.getAll(store)
      .then((all) => live && setRows((all as Row[]).filter((r) => !r._deleted)))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [store]);
  return rows;
}

export interface ClubActivity {
  title: string;
  description: string;
  type: string;
  /** The day it happened, as YYYY-MM-DD. */
  day: string;
}

/**
 * Logs a club's activity as an all-day extracurricular event on the server, kept here for the
 * club's calendar; the refusal shows as a toast.
 */
export function useLogClubActivity(club: ClubRow) {
  return useServerAction(
    async (client, activity: ClubActivity) => {
      const at = `${activity.day}T00:00:00.000Z`;
      const event = {
        title: activity.title.trim(),
        description: activity.description.trim(),
        category: 'EXTRACURRICULAR',
        type: activity.type,
        startDate: at,
        endDate: at,
        isAllDay: true,
      };
      const data = await mutateOrThrow<{ createEvent?: Row }>(client, CREATE_EVENT, {
        input: { ...event, school: club.schoolId, club: club.id },
      });
      const made = data.createEvent;
      if (made?.id)
        await keepServerCopy('events', {
          id: made.id,
          schoolId: club.schoolId,
          clubId: club.id,
          ...event,
          updatedAt: new Date().toISOString(),
        });
      return made ?? {};
    },
    'Failed to log activity',
    { toast: true },
  );
}
