// The review queue of schemes awaiting approval, the scheme opened from it with its weeks, and
// the administrator's approval (one or many) and revision requests. Online only.
import { useApolloClient } from '@apollo/client';
import { useLiveSubscription } from '@/ui/data/useLiveSubscription';
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  APPROVE_SCHEME_OF_WORK,
  APPROVE_SCHEMES_OF_WORK,
  GET_SCHEME_OF_WORK,
  GET_SCHEME_OF_WORK_WEEKS,
  GET_SCHEME_OF_WORKS,
  ON_SCHEME_OF_WORK_UPDATED,
  ON_SCHEME_OF_WORK_WEEK_UPDATED,
  REQUEST_SCHEME_OF_WORK_REVISION,
} from '../api/schemeOfWorkDocuments';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit';
import type { SchemeSummary } from '../curriculum/schemeReview';
import { approvedText, failuresText } from '../curriculum/schemeReview';
import type { Scheme } from '../scheme/schemeModel';

type Row = Record<string, unknown>;

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

export function useSchemeReview() {
  const client = useApolloClient();
  const notify = useNotify();
  const [queue, setQueue] = useState<SchemeSummary[]>([]);
  const [queueLoading, setQueueLoading] = useState(true);
  const [selected, setSelected] = useState<string[]>([]);
  const [approvingMany, setApprovingMany] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);
  const [scheme, setScheme] = useState<Scheme | null>(null);
  const [weeks, setWeeks] = useState<Row[]>([]);
  const [detailLoading, setDetailLoading] = useState(false);
  const [approving, setApproving] = useState(false);
  const [sending, setSending] = useState(false);
  const openRef = useRef<string | null>(null);
  openRef.current = openId;

  const loadQueue = useCallback(async () => {
    setQueueLoading(true);
    try {
      const data = await queryOrThrow(client, GET_SCHEME_OF_WORKS, {
        input: { status: 'PENDING_ADMIN_APPROVAL', limit: 50 },
      });
      const items = data.schemeOfWorks?.items ?? [];
      setQueue(items);
      setSelected((s) => s.filter((id) => items.some((i) => i.id === id)));
    } catch (err) {
      notify('error', messageOf(err, "Couldn't load the review queue."));
    } finally {
      setQueueLoading(false);
    }
  }, [client, notify]);

  useEffect(() => {
    void loadQueue();
  }, [loadQueue]);

  const openScheme = useCallback(
    async (id: string | null) => {
      setOpenId(id);
      setScheme(null);
      setWeeks([]);
      if (!id) return;
      setDetailLoading(true);
      try {
        const [s, w] = await Promise.all([
          queryOrThrow(client, GET_SCHEME_OF_WORK, { id }),
          queryOrThrow(client, GET_SCHEME_OF_WORK_WEEKS, {
            input: { schemeOfWork: id, limit: 100 },
          }),
        ]);
        if (openRef.current !== id) return;
        setScheme(s.schemeOfWork);
        setWeeks(w.schemeOfWorkWeeks?.items ?? []);
      } catch (err) {
        notify('error', messageOf(err, "Couldn't open this scheme of work."));
      } finally {
        setDetailLoading(false);
      }
    },
    [client, notify],
  );

  useLiveSubscription(ON_SCHEME_OF_WORK_UPDATED, {
    variables: { schemeOfWorkId: openId ?? '' },
    skip: !openId,
    onData: ({ data }) => {
      const pushed = data.data?.schemeOfWorkUpdated;
      if (pushed && pushed.id === openRef.current) setScheme(pushed);
    },
  });
  useLiveSubscription<{ schemeOfWorkWeekUpdated?: Row }>(ON_SCHEME_OF_WORK_WEEK_UPDATED, {
    variables: { schemeOfWorkId: openId },
    skip: !openId,
    onData: ({ data }) => {
      const week = data.data?.schemeOfWorkWeekUpdated;
      if (!week) return;
      setWeeks((list) =>
        list.some((w) => w.id === week.id)
          ? list.map((w) => (w.id === week.id ? week : w))
          : [...list, week],
      );
    },
  });

  const leaveQueue = useCallback((id: string) => {
    setQueue((q) => q.filter((s) => s.id !== id));
    setSelected((s) => s.filter((x) => x !== id));
  }, []);

  const approveSelected = useCallback(
    async (ids: string[]) => {
      setApprovingMany(true);
      try {
        const data = await mutateOrThrow(client, APPROVE_SCHEMES_OF_WORK, { ids });
        const { approved = [], failed = [] } = data.approveSchemesOfWork ?? {};
        for (const a of approved) leaveQueue(a.id);
        if (approved.length) notify('success', approvedText(approved.length));
        if (failed.length) notify('error', failuresText(failed, queue));
      } catch (err) {
        notify('error', messageOf(err, "Couldn't approve these schemes of work."));
      } finally {
        setApprovingMany(false);
        await loadQueue();
      }
    },
    [client, leaveQueue, loadQueue, notify, queue],
  );

  const approveOpen = useCallback(async () => {
    if (!scheme) return;
    setApproving(true);
    try {
      const data = await mutateOrThrow(client, APPROVE_SCHEME_OF_WORK, { id: scheme.id });
      setScheme(data.approveSchemeOfWork);
      leaveQueue(scheme.id);
      notify(
        'success',
        `${data.approveSchemeOfWork.displayName} approved. The teachers have been told.`,
      );
      await loadQueue();
    } catch (err) {
      notify('error', messageOf(err, "Couldn't approve this scheme of work."));
    } finally {
      setApproving(false);
    }
  }, [client, leaveQueue, loadQueue, notify, scheme]);

  const requestRevision = useCallback(
    async (week: number, comment: string): Promise<boolean> => {
      if (!scheme) return false;
      setSending(true);
      try {
        const data = await mutateOrThrow(client, REQUEST_SCHEME_OF_WORK_REVISION, {
          input: { id: scheme.id, week, comment: comment.trim() },
        });
        setScheme(data.requestSchemeOfWorkRevision);
        leaveQueue(scheme.id);
        await loadQueue();
        notify('success', 'Sent back for changes. The teachers have been told.');
        return true;
      } catch (err) {
        notify('error', messageOf(err, "Couldn't send this scheme back."));
        return false;
      } finally {
        setSending(false);
      }
    },
    [client, leaveQueue, loadQueue, notify, scheme],
  );

  return {
    queue,
    queueLoading,
    selected,
    setSelected,
    approvingMany,
    approveSelected,
    openId,
    openScheme,
    scheme,
    weeks,
    detailLoading,
    approving,
    approveOpen,
    sending,
    requestRevision,
  };
}
