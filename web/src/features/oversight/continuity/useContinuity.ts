import { useApolloClient, type DocumentNode } from '@apollo/client';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import {
  CONTINUITY_PHASES,
  type ContinuityLogKind,
  type ContinuityPhase,
} from '@tvh/common/config/continuity';
import type { ContinuityChecklistTemplateAnswer } from '@/sync/answers.generated';
import { DB } from '@/db';
import {
  ADD_CONTINUITY_CHECKLIST_ITEM,
  ADD_CONTINUITY_NOTE,
  CONTINUITY_CHECKLIST_TEMPLATE,
  CONTINUITY_INCIDENTS,
  MY_CONTINUITY_ACCESS,
  SET_CONTINUITY_CHECKLIST_ITEM,
  SET_CONTINUITY_STATUS,
  START_CONTINUITY_INCIDENT,
  UPDATE_CONTINUITY_INCIDENT,
} from '../api/continuityDocuments';
import type { ContinuityTemplateEntry } from '@tvh/common/continuity/buildIncidentChecklist';
import {
  normaliseIncident,
  startedIncident,
  withItem,
  withNote,
  withStatus,
  withTick,
  withUpdate,
  type ContinuityIncident,
  type SavedIncident,
  type StartInput,
  type UpdateInput,
} from '@tvh/common/continuity/incidentModel';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useNotify, useSchoolId } from '@/ui/kit';
import { accessKey, readStored, templateKey, writeStored } from './continuityStorage';

export const STORE = 'continuity_incidents';
const phaseOf = (value: string | null): ContinuityPhase | null =>
  CONTINUITY_PHASES.find((p) => p === value) ?? null;

/** The server's checklist template; an item for a phase this page does not know is left out. */
function templateOf(
  answer: ContinuityChecklistTemplateAnswer['continuityChecklistTemplate'],
): ContinuityTemplateEntry[] {
  return answer.map((entry) => ({
    kind: entry.kind,
    label: entry.label,
    items: entry.items.flatMap((item) => {
      const phase = phaseOf(item.phase);
      return phase ? [{ ...item, phase }] : [];
    }),
  }));
}

const LOCAL_SUFFIX = '. Saved on this computer. It is sent to the server with the next sync.';

interface Access {
  canManage: boolean;
  isAdmin: boolean;
}

export interface ContinuityActions {
  start: (input: StartInput) => Promise<ContinuityIncident | false>;
  addNote: (
    incident: ContinuityIncident,
    text: string,
    kind?: ContinuityLogKind,
  ) => Promise<ContinuityIncident | false>;
  tick: (
    incident: ContinuityIncident,
    key: string,
    done: boolean,
    note?: string | null,
  ) => Promise<ContinuityIncident | false>;
  addItem: (
    incident: ContinuityIncident,
    label: string,
    phase: ContinuityPhase,
  ) => Promise<ContinuityIncident | false>;
  setStatus: (
    incident: ContinuityIncident,
    status: 'RECOVERING' | 'CLOSED',
    summary?: string,
  ) => Promise<ContinuityIncident | false>;
  update: (incident: ContinuityIncident, input: UpdateInput) => Promise<ContinuityIncident | false>;
}

/**
 * The incidents and what may be done with them. Local mode (the administrator's computer)
 * reads and writes the local store; server mode (staff screens) asks the server each time.
 */
export function useContinuity({
  local,
  now = () => new Date(),
}: {
  local: boolean;
  now?: () => Date;
}) {
  const client = useApolloClient();
  const isOnline = useIsOnline();
  const notify = useNotify();
  const schoolId = useSchoolId('admin');
  const suffix = local ? (schoolId ?? 'admin') : 'staff';

  const [access, setAccess] = useState<Access | null>(() => readStored(accessKey(suffix)));
  const [template, setTemplate] = useState<ContinuityTemplateEntry[] | null>(() =>
    readStored(templateKey(suffix)),
  );

  useEffect(() => {
    if (!isOnline) return;
    let alive = true;
    (async () => {
      try {
        const a = await queryOrThrow(client, MY_CONTINUITY_ACCESS);
        if (!alive) return;
        setAccess(a.myContinuityAccess);
        writeStored(accessKey(suffix), a.myContinuityAccess);
        const t = await queryOrThrow(client, CONTINUITY_CHECKLIST_TEMPLATE);
        if (!alive) return;
        const fresh = templateOf(t.continuityChecklistTemplate);
        setTemplate(fresh);
        writeStored(templateKey(suffix), fresh);
      } catch {
        // The stored copies stay in use.
      }
    })();
    return () => {
      alive = false;
    };
  }, [client, isOnline, suffix]);

  const stored = useLoadFromDB({
    store: STORE,
    pageSize: 500,
    orderBy: 'started_at DESC',
    enabled: local,
  });

  const [server, setServer] = useState<{
    incidents: ContinuityIncident[];
    loading: boolean;
    error: string | null;
  }>({ incidents: [], loading: !local, error: null });

  const readServer = useCallback(async () => {
    if (local) return;
    try {
      const answer = await queryOrThrow(client, CONTINUITY_INCIDENTS, { limit: 200 });
      setServer({
        incidents: (answer.continuityIncidents ?? []).map(normaliseIncident),
        loading: false,
        error: null,
      });
    } catch (err) {
      setServer({ incidents: [], loading: false, error: (err as Error).message });
    }
  }, [client, local]);

  useEffect(() => {
    void readServer();
  }, [readServer]);

  const { save } = useOfflineSave({ store: STORE, reload: stored.reload });

  // One write at a time, each on the record read afresh: a second tick made before the list
  // re-read must not build on the copy that lacks the first.
  const queue = useRef<Promise<unknown>>(Promise.resolve());
  const inTurn = useCallback(<T>(run: () => Promise<T>): Promise<T> => {
    const next = queue.current.then(run, run);
    queue.current = next.catch(() => undefined);
    return next;
  }, []);

  const saveLocal = useCallback(
    (
      message: string,
      build: () => Promise<SavedIncident | (SavedIncident & { version: number })>,
    ) =>
      inTurn(async () => {
        const record = await build();
        const saved = await save({
          localRecord: record,
          offlineMessage: `${message}${LOCAL_SUFFIX}`,
        });
        return saved ? normaliseIncident(record) : (false as const);
      }),
    [inTurn, save],
  );

  const fresh = useCallback(async (incident: ContinuityIncident) => {
    const row = (await DB.get(STORE, incident.id)) as Record<string, unknown> | null;
    return normaliseIncident(row ?? (incident as unknown as Record<string, unknown>));
  }, []);

  const runServer = useCallback(
    async (
      mutation: DocumentNode,
      variables: Record<string, unknown>,
      message: string,
    ): Promise<ContinuityIncident | false> => {
      try {
        const data = await mutateOrThrow(client, mutation, variables);
        const value = Object.values(data)[0] as Record<string, unknown> | undefined;
        notify('success', message);
        await readServer();
        return value ? normaliseIncident(value) : false;
      } catch (err) {
        notify('error', (err as Error)?.message || 'Could not save.');
        return false;
      }
    },
    [client, notify, readServer],
  );

  const actions: ContinuityActions = useMemo(
    () => ({
      start: (input) =>
        local
          ? saveLocal('Incident started', async () =>
              startedIncident(input, template, schoolId, now()),
            )
          : runServer(
              START_CONTINUITY_INCIDENT,
              {
                input: {
                  kinds: input.kinds,
                  title: input.title ?? '',
                  note: input.note ?? '',
                  affected: { classSections: [], staff: [], devices: input.devices ?? [] },
                },
              },
              'Incident started',
            ),
      addNote: (incident, text, kind = 'NOTE') =>
        local
          ? saveLocal('Note added', async () =>
              withNote(await fresh(incident), text, kind, schoolId, now()),
            )
          : runServer(ADD_CONTINUITY_NOTE, { id: incident.id, text, kind }, 'Note added'),
      tick: (incident, key, done, note) => {
        const message = done ? 'Ticked' : 'Unticked';
        return local
          ? saveLocal(message, async () =>
              withTick(await fresh(incident), key, done, note, schoolId, now()),
            )
          : runServer(
              SET_CONTINUITY_CHECKLIST_ITEM,
              { id: incident.id, key, done, ...(note === undefined ? {} : { note }) },
              message,
            );
      },
      addItem: (incident, label, phase) =>
        local
          ? saveLocal('Item added', async () =>
              withItem(await fresh(incident), label, phase, schoolId),
            )
          : runServer(
              ADD_CONTINUITY_CHECKLIST_ITEM,
              { id: incident.id, label, phase },
              'Item added',
            ),
      setStatus: (incident, status, summary) => {
        const message = status === 'CLOSED' ? 'Incident closed' : 'Recovery started';
        return local
          ? saveLocal(message, async () =>
              withStatus(await fresh(incident), status, summary, schoolId, now()),
            )
          : runServer(SET_CONTINUITY_STATUS, { id: incident.id, status, summary }, message);
      },
      update: (incident, input) =>
        local
          ? saveLocal('Saved', async () =>
              withUpdate(await fresh(incident), input, template, schoolId),
            )
          : runServer(UPDATE_CONTINUITY_INCIDENT, { id: incident.id, input }, 'Saved'),
    }),
    [local, saveLocal, runServer, fresh, template, schoolId, now],
  );

  const incidents = useMemo(
    () =>
      local
        ? stored.items.map((r) => normaliseIncident(r as Record<string, unknown>))
        : server.incidents,
    [local, stored.items, server.incidents],
  );

  return {
    incidents,
    // Before the first read of the store has settled nothing is known yet, not "none".
    loading: local ? stored.loading || !stored.firstReadDone : server.loading,
    error: local ? stored.error : server.error,
    reload: local ? stored.reload : readServer,
    isOnline,
    canManage: local ? true : access?.canManage === true,
    actions,
  };
}
