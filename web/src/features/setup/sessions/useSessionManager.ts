// The session manager's state: the store's session list (the saved truth) and the page's
// editable copy, with the server operations that move edits from one to the other.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import type { EducationSystem } from '@/config/educationSystems';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import {
  CREATE_SESSION,
  CREATE_TERM,
  DELETE_SESSION,
  DELETE_TERM,
  GET_SESSIONS,
  SESSION_UPDATE,
  TERM_UPDATE,
} from '../api/sessionDocuments';
import { DB } from '@/db';
import { queryOrThrow, sendMutation } from '@/ui/data/serverCall';
import { isConnectionLoss } from '@/ui/data/serverErrorText';
import { isNotFoundError } from '@/ui/data/isNotFoundError';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useNotify } from '@/ui/kit/useNotify';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import { keepSchool } from '@/ui/store/keepSchool';
import { setSessions, updateSession } from '@/ui/store/schoolSlice';
import {
  activationMessage,
  sessionOf,
  termInput,
  termOf,
  termProblem,
  withoutTerm,
  type Session,
  type Term,
} from './sessionModel';
import { readLocalSessions, removeLocal, writeLocalSession } from './localSessions';

type Data = Record<string, unknown>;

/** A server answer: its data, or the first error's message (null when it had none). */
type Outcome = { ok: true; data: Data } | { ok: false; message: string | null; error: unknown };

const messageOf = (err: unknown): string | null =>
  err instanceof Error && err.message ? err.message : null;

export interface NewSessionInput {
  year: number;
  description: string;
  system?: EducationSystem | null;
}

export function useSessionManager() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const school = useAppSelector((s) => s.school.school);
  const stored = useAppSelector((s) => s.school.sessions);
  const storedSessions = useMemo(() => stored.map((r) => sessionOf(r)), [stored]);
  const [drafts, setDrafts] = useState<Session[]>(storedSessions);
  const [loading, setLoading] = useState(false);
  // Whether the first read of the list has answered, so a count can say 0 and mean it.
  const [loaded, setLoaded] = useState(false);
  const [loadError, setLoadError] = useState<string | null>(null);
  // The list shown is this computer's copy because the server could not be reached.
  const [fromLocalCopy, setFromLocalCopy] = useState(false);
  const online = useIsOnline();

  // The local copy follows each confirmed change in the order the server confirmed them (a
  // list still being written must not bring back a term deleted since). A failed write is
  // logged, not shown: the server holds the change and the next sync brings it here too.
  const localWrites = useRef<Promise<void>>(Promise.resolve());
  const keepLocal = useCallback((write: () => Promise<unknown>): Promise<void> => {
    const next = localWrites.current.then(write).then(
      () => undefined,
      (err: unknown) => console.error('[sessions] local copy not updated:', err),
    );
    localWrites.current = next;
    return next;
  }, []);
  const schoolId = typeof school.id === 'string' ? school.id : null;
  const latestStored = useRef(storedSessions);
  latestStored.current = storedSessions;

  const run = useCallback(
    async (kind: 'query' | 'mutate', doc: DocumentNode, variables: Data): Promise<Outcome> => {
      if (kind === 'mutate') {
        const outcome = await sendMutation(client, doc, variables);
        if (outcome.kind === 'done') return { ok: true, data: outcome.data };
        const message = outcome.kind === 'refused' ? outcome.message : messageOf(outcome.error);
        return { ok: false, message, error: outcome.error };
      }
      try {
        return { ok: true, data: await queryOrThrow(client, doc, variables) };
      } catch (error) {
        return { ok: false, message: messageOf(error), error };
      }
    },
    [client],
  );

  /** Stores the list as the saved truth and as the page's copy. */
  const replaceAll = useCallback(
    (sessions: Session[]) => {
      dispatch(setSessions(sessions as never));
      setDrafts(sessions);
    },
    [dispatch],
  );

  /** Writes sessions the server confirmed into this computer's copy. */
  const keepSessions = useCallback(
    async (...sessions: Session[]) => {
      if (!schoolId) return;
      await keepLocal(async () => {
        for (const session of sessions) await writeLocalSession(DB, schoolId, session);
      });
    },
    [schoolId, keepLocal],
  );

  const load = useCallback(async () => {
    setLoading(true);
    const outcome = await run('query', GET_SESSIONS, { input: { school: schoolId } });
    setLoading(false);
    setLoaded(true);
    if (!outcome.ok) {
      const text = outcome.message ?? 'Failed to fetch sessions';
      const unreachable = isConnectionLoss(outcome.error);
      // Out of reach, the sessions this computer keeps are shown (the side card reads them
      // too); the connection notice already says why the list may be behind. The page says
      // it failed only once it knows which of the two it shows, so the two never disagree.
      const local = unreachable ? await readLocalSessions(DB).catch(() => []) : [];
      setLoadError(unreachable ? 'Failed to fetch' : text);
      if (local.length > 0) {
        setFromLocalCopy(true);
        replaceAll(local);
        return;
      }
      notify('error', text);
      return;
    }
    setLoadError(null);
    setFromLocalCopy(false);
    const page = outcome.data.sessions as { items?: Data[] } | undefined;
    const sessions = (page?.items ?? []).map(sessionOf);
    replaceAll(sessions);
    // The engine's pull leaves out the terms' holidays: the server's full list is kept.
    await keepSessions(...sessions);
  }, [run, schoolId, notify, replaceAll, keepSessions]);

  // The list is fetched once when the store has none.
  const fetched = useRef(false);
  useEffect(() => {
    if (fetched.current || latestStored.current.length > 0 || !schoolId) return;
    fetched.current = true;
    void load();
  }, [load, schoolId]);

  // The local copy lacks what only the server keeps (the holidays of terms the engine pulled),
  // so the server's list replaces it as soon as the connection is back, before anything is
  // saved from it.
  useEffect(() => {
    if (fromLocalCopy && online) void load();
  }, [fromLocalCopy, online, load]);

  /** The active session's new copy goes into the school record too. */
  const refreshSchoolSession = useCallback(
    async (session: Session) => {
      if (session.isActive && schoolId)
        await dispatch(keepSchool({ session } as never, 'sessions'));
    },
    [dispatch, schoolId],
  );

  const editSession = useCallback((id: string, change: (s: Session) => Session) => {
    setDrafts((all) => all.map((s) => (s.id === id ? change(s) : s)));
  }, []);

  const activate = useCallback((id: string) => {
    setDrafts((all) => all.map((s) => ({ ...s, isActive: s.id === id })));
  }, []);

  const saveSession = useCallback(
    async (draft: Session) => {
      const outcome = await run('mutate', SESSION_UPDATE, {
        input: {
          id: draft.id,
          description: draft.description,
          currentTerm: draft.currentTerm,
          isActive: draft.isActive,
          year: draft.year,
        },
      });
      if (!outcome.ok) {
        setDrafts(latestStored.current);
        notify('error', outcome.message ?? 'Failed to update session');
        return false;
      }
      const answer = outcome.data.sessionUpdate as Data | null;
      const saved = answer ? sessionOf(answer) : draft;
      let message = 'Session updated';
      const written = [saved];
      if (saved.isActive) {
        await refreshSchoolSession(saved);
        const previous = latestStored.current.find((s) => s.isActive && s.id !== saved.id);
        if (previous) {
          dispatch(updateSession({ ...previous, isActive: false } as never));
          written.push({ ...previous, isActive: false });
        }
        message = activationMessage(saved, previous);
      }
      dispatch(updateSession(saved as never));
      await keepSessions(...written);
      setDrafts((all) =>
        all.map((s) =>
          s.id === saved.id
            ? { ...s, ...saved, terms: s.terms }
            : saved.isActive
              ? { ...s, isActive: false }
              : s,
        ),
      );
      notify('success', message);
      return true;
    },
    [run, notify, dispatch, refreshSchoolSession, keepSessions],
  );

  /**
   * Saves the session's description alone, straight away: the description has its own "Save",
   * and the card's other unsaved changes wait for "Save Session". False when the server
   * refused; the typed text stays with the caller.
   */
  const saveDescription = useCallback(
    async (id: string, description: string) => {
      const outcome = await run('mutate', SESSION_UPDATE, { input: { id, description } });
      if (!outcome.ok) {
        notify('error', outcome.message ?? 'Failed to update session');
        return false;
      }
      const answer = outcome.data.sessionUpdate as Data | null;
      const base = latestStored.current.find((s) => s.id === id);
      const saved = answer ? sessionOf(answer) : base ? { ...base, description } : null;
      if (saved) {
        dispatch(updateSession(saved as never));
        await refreshSchoolSession(saved);
        await keepSessions(saved);
      }
      editSession(id, (s) => ({ ...s, description: saved?.description ?? description }));
      notify('success', 'Session updated');
      return true;
    },
    [run, notify, dispatch, refreshSchoolSession, keepSessions, editSession],
  );

  /** Puts the session's new copy into the store (and the school record when it is active). */
  const storeSession = useCallback(
    async (session: Session) => {
      dispatch(updateSession(session as never));
      await refreshSchoolSession(session);
      await keepSessions(session);
    },
    [dispatch, refreshSchoolSession, keepSessions],
  );

  const saveTerm = useCallback(
    async (sessionId: string, index: number, term: Term) => {
      const problem = termProblem(term);
      if (problem) {
        notify('error', problem);
        return false;
      }
      const creating = !term.id;
      const outcome = await run('mutate', creating ? CREATE_TERM : TERM_UPDATE, {
        input: termInput(term, sessionId),
      });
      if (!outcome.ok) {
        notify(
          'error',
          outcome.message ?? (creating ? 'Failed to create term' : 'Failed to update term'),
        );
        return false;
      }
      const answer = (creating ? outcome.data.createTerm : outcome.data.termUpdate) as Data;
      const saved = termOf(answer ?? {});
      const base = latestStored.current.find((s) => s.id === sessionId);
      if (base) {
        const terms = [...base.terms];
        const at = terms.findIndex((t) => t.id === saved.id);
        if (at >= 0) terms[at] = saved;
        else if (creating) terms.push(saved);
        await storeSession({ ...base, terms });
      }
      editSession(sessionId, (s) => ({
        ...s,
        terms: s.terms.map((t, i) => (i === index ? saved : t)),
      }));
      notify('success', creating ? 'Term created' : 'Term updated');
      return true;
    },
    [run, notify, storeSession, editSession],
  );

  const deleteTerm = useCallback(
    async (sessionId: string, index: number) => {
      const draft = drafts.find((s) => s.id === sessionId);
      const term = draft?.terms[index];
      if (!draft || !term) return;
      if (term.id) {
        const outcome = await run('mutate', DELETE_TERM, { id: term.id });
        if (!outcome.ok && !isNotFoundError(outcome.error)) {
          notify('error', outcome.message ?? 'Failed to delete term');
          return;
        }
        const base = latestStored.current.find((s) => s.id === sessionId);
        const at = base ? base.terms.findIndex((t) => t.id === term.id) : -1;
        const termId = term.id;
        await keepLocal(() => removeLocal(DB, 'terms', [termId]));
        if (base && at >= 0) await storeSession(withoutTerm(base, at));
        notify('success', 'Term deleted');
      }
      editSession(sessionId, (s) => withoutTerm(s, index));
    },
    [drafts, run, notify, storeSession, editSession, keepLocal],
  );

  const deleteSession = useCallback(
    async (id: string) => {
      const outcome = await run('mutate', DELETE_SESSION, { id });
      if (!outcome.ok && !isNotFoundError(outcome.error)) {
        notify('error', outcome.message ?? 'Failed to delete session');
        return;
      }
      const gone = latestStored.current.find((s) => s.id === id);
      dispatch(setSessions(latestStored.current.filter((s) => s.id !== id) as never));
      setDrafts((all) => all.filter((s) => s.id !== id));
      await keepLocal(async () => {
        await removeLocal(DB, 'sessions', [id]);
        await removeLocal(
          DB,
          'terms',
          (gone?.terms ?? []).flatMap((t) => (t.id ? [t.id] : [])),
        );
      });
      notify('success', 'Session deleted');
    },
    [run, notify, dispatch, keepLocal],
  );

  const createSession = useCallback(
    async ({ year, description, system }: NewSessionInput) => {
      const outcome = await run('mutate', CREATE_SESSION, {
        input: { school: schoolId, year, description, ...(system ? { system } : {}) },
      });
      if (!outcome.ok) {
        notify('error', outcome.message ?? 'Failed to create session');
        return false;
      }
      const created = sessionOf((outcome.data.createSession as Data) ?? {});
      dispatch(setSessions([created, ...latestStored.current] as never));
      setDrafts((all) => [created, ...all]);
      await keepSessions(created);
      if (system && schoolId)
        await dispatch(keepSchool({ educationSystem: system } as never, 'sessions'));
      notify('success', 'Session created');
      return true;
    },
    [run, notify, dispatch, schoolId, keepSessions],
  );

  return {
    drafts,
    storedSessions,
    loading,
    loaded,
    loadError,
    load,
    editSession,
    activate,
    saveSession,
    saveDescription,
    saveTerm,
    deleteTerm,
    deleteSession,
    createSession,
    school,
  };
}
