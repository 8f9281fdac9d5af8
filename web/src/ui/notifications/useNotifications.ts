// The signed-in user's server notifications: one page at a time, the shared unread count, marking
// read, and new ones as they arrive.
import { useApolloClient, useQuery } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  GET_NOTIFICATIONS,
  GET_UNREAD_NOTIFICATION_COUNT,
  MARK_ALL_NOTIFICATIONS_READ,
  MARK_NOTIFICATION_READ,
  ON_NOTIFICATION_CREATED,
} from '../../sync/operations/notificationDocuments';
import { mutateOrThrow } from '../data/serverCall';
import { idOf, setNotification, useAppDispatch, useAppSelector, type RootState } from '../store';
import { pageNotificationHub, type NotificationHub } from './notificationHub';
import type { NotificationRecord } from './notificationRecord';

export type NotificationFilter = 'all' | 'unread';

export interface UseNotificationsOptions {
  pageSize?: number;
  /** Shared by every list of the page; tests hand in their own. */
  hub?: NotificationHub;
  /** Shows a desktop notification (the page's `Notification`, routed to the desktop). */
  showDesktop?: (title: string, body: string) => void;
}

interface NotificationPage {
  notifications: {
    hasMore: boolean;
    cursor: string | null;
    items: NotificationRecord[];
  };
}

export const MARK_READ_FAILED = "Couldn't mark the notification as read.";
export const MARK_ALL_FAILED = "Couldn't mark the notifications as read.";
export const LOAD_FAILED = 'Failed to load notifications';

/** Teachers get their own notifications; an administrator gets the school's. */
export function selectRecipient(state: RootState): string | null {
  return idOf(state.teacher.teacher) ?? idOf(state.school.school);
}

function pageDesktopNotice(title: string, body: string) {
  try {
    const Notice = globalThis.Notification;
    if (Notice) new Notice(title, { body });
  } catch {
    // A desktop that refuses the notice loses nothing: the bell still lists it.
  }
}

const messageOf = (error: unknown, fallback: string) => {
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message ? message : fallback;
};

export function useNotifications({
  pageSize = 20,
  hub = pageNotificationHub,
  showDesktop = pageDesktopNotice,
}: UseNotificationsOptions = {}) {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const recipient = useAppSelector(selectRecipient);
  const [items, setItems] = useState<NotificationRecord[]>([]);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [filter, setFilter] = useState<NotificationFilter>('all');
  const [listLoading, setListLoading] = useState(false);
  const [hasMore, setHasMore] = useState(false);
  const [markingAll, setMarkingAll] = useState(false);
  // Live arrivals are followed once the server has answered the list: a server that cannot
  // answer it sends nothing live either, and no socket is held open against it.
  const [reached, setReached] = useState(false);
  const cursor = useRef<string | null>(null);
  const loading = useRef(false);
  // Answers of an earlier filter that arrive late are dropped.
  const generation = useRef(0);
  // The read (by generation) that was on its way when everything was marked read: its answer may
  // still carry the old unread marks, so they are taken as read when it lands.
  const markedAllDuring = useRef(-1);

  const countQuery = useQuery(GET_UNREAD_NOTIFICATION_COUNT, {
    fetchPolicy: 'cache-and-network',
    skip: !recipient,
  });
  const unreadCount = countQuery.data?.unreadNotificationCount ?? 0;

  const writeCount = useCallback(
    (next: (current: number) => number) => {
      const current =
        client.readQuery<{ unreadNotificationCount: number }>({
          query: GET_UNREAD_NOTIFICATION_COUNT,
        })?.unreadNotificationCount ?? 0;
      client.writeQuery({
        query: GET_UNREAD_NOTIFICATION_COUNT,
        data: { unreadNotificationCount: Math.max(next(current), 0) },
      });
    },
    [client],
  );

  const refetchCount = useCallback(async () => {
    try {
      await client.query({ query: GET_UNREAD_NOTIFICATION_COUNT, fetchPolicy: 'network-only' });
    } catch {
      // The count is only a hint; the next refetch mends it.
    }
  }, [client]);

  const loadPage = useCallback(
    async (reset: boolean, which: NotificationFilter) => {
      const mine = reset ? ++generation.current : generation.current;
      loading.current = true;
      setListLoading(true);
      const input: Record<string, unknown> = {
        limit: pageSize,
        sortBy: 'createdAt',
        sortOrder: 'DESC',
      };
      if (which === 'unread') input.isRead = false;
      if (!reset && cursor.current) input.cursor = cursor.current;
      let data: NotificationPage | undefined;
      let failure: unknown = null;
      try {
        const answer = await client.query<NotificationPage>({
          query: GET_NOTIFICATIONS,
          variables: { input },
          fetchPolicy: 'no-cache',
        });
        data = answer.data;
        failure = answer.error ?? answer.errors?.[0] ?? null;
      } catch (error) {
        failure = error;
      }
      if (mine !== generation.current) return;
      loading.current = false;
      setListLoading(false);
      if (!data?.notifications) {
        const message = messageOf(failure, LOAD_FAILED);
        console.error('[useNotifications] loadPage failed:', failure ?? message);
        setLoadError(message);
        dispatch(setNotification({ result: 'error', message }));
        return;
      }
      const page = data.notifications;
      const answered =
        markedAllDuring.current !== mine
          ? page.items
          : which === 'unread'
            ? []
            : page.items.map((n) => ({ ...n, isRead: true }));
      setLoadError(null);
      setReached(true);
      setHasMore(page.hasMore && answered.length > 0);
      cursor.current = page.cursor;
      setItems((prev) => (reset ? answered : [...prev, ...answered]));
    },
    [client, dispatch, pageSize],
  );

  const filterRef = useRef(filter);
  filterRef.current = filter;

  // Nothing is loaded before the signed-in user is known (a locked area has no user yet).
  useEffect(() => {
    if (!recipient) return;
    cursor.current = null;
    void loadPage(true, filter);
    // A list that is gone (or moved to another filter) takes no late answer.
    return () => {
      generation.current += 1;
      loading.current = false;
    };
  }, [filter, loadPage, recipient]);

  const loadMore = useCallback(() => {
    if (!hasMore || loading.current) return;
    void loadPage(false, filterRef.current);
  }, [hasMore, loadPage]);

  const reload = useCallback(() => {
    cursor.current = null;
    void loadPage(true, filterRef.current);
  }, [loadPage]);

  // News from the other lists of the page (and from this one's own marks).
  useEffect(
    () =>
      hub.listen((news) => {
        switch (news.kind) {
          case 'read':
          case 'unread':
            setItems((prev) =>
              prev.map((n) => (n.id === news.id ? { ...n, isRead: news.kind === 'read' } : n)),
            );
            break;
          case 'allRead':
            // A list read that set out before the marking answers with these still unread; it
            // still lands (it may be a tab's first read), with its marks taken as read.
            markedAllDuring.current = generation.current;
            setItems((prev) =>
              filterRef.current === 'unread' ? [] : prev.map((n) => ({ ...n, isRead: true })),
            );
            break;
          case 'reload':
            reload();
            break;
        }
      }),
    [hub, reload],
  );

  const markRead = useCallback(
    async (id: string) => {
      hub.tell({ kind: 'read', id });
      writeCount((n) => n - 1);
      try {
        await mutateOrThrow(client, MARK_NOTIFICATION_READ, { id });
      } catch (error) {
        console.error('[useNotifications] markRead failed:', error);
        hub.tell({ kind: 'unread', id });
        dispatch(setNotification({ result: 'error', message: MARK_READ_FAILED }));
      }
      await refetchCount();
    },
    [client, dispatch, hub, refetchCount, writeCount],
  );

  const markAllRead = useCallback(async () => {
    hub.tell({ kind: 'allRead' });
    writeCount(() => 0);
    setMarkingAll(true);
    try {
      await mutateOrThrow(client, MARK_ALL_NOTIFICATIONS_READ);
      // Reads sent while the server was marking may still answer with the old state.
      hub.tell({ kind: 'allRead' });
    } catch (error) {
      console.error('[useNotifications] markAllRead failed:', error);
      hub.tell({ kind: 'reload' });
      dispatch(setNotification({ result: 'error', message: MARK_ALL_FAILED }));
    } finally {
      setMarkingAll(false);
    }
    await refetchCount();
  }, [client, dispatch, hub, refetchCount, writeCount]);

  const onArrival = useRef<(fresh: NotificationRecord) => void>(() => undefined);
  onArrival.current = (fresh) => {
    if (hub.firstShow(fresh.id)) showDesktop(fresh.title || 'TVH', fresh.message ?? '');
    setItems((prev) => (prev.some((n) => n.id === fresh.id) ? prev : [fresh, ...prev]));
    if (!fresh.isRead && hub.firstCount(fresh.id)) writeCount((n) => n + 1);
  };

  useEffect(() => {
    if (!recipient || !reached) return;
    const subscription = client
      .subscribe<{ notificationCreated: NotificationRecord }>({
        query: ON_NOTIFICATION_CREATED,
        variables: { recipientId: recipient },
      })
      .subscribe({
        next: ({ data }) => {
          const fresh = data?.notificationCreated;
          if (fresh?.id) onArrival.current(fresh);
        },
        // A lost live link only stops new arrivals; the list and the count still load.
        error: (error: unknown) =>
          console.warn('[useNotifications] live updates stopped:', messageOf(error, 'closed')),
      });
    return () => subscription.unsubscribe();
  }, [client, recipient, reached]);

  return {
    items,
    loadError,
    unreadCount,
    hasUnread: unreadCount > 0,
    filter,
    setFilter,
    listLoading,
    hasMore,
    loadMore,
    reload,
    markRead,
    markAllRead,
    markingAll,
  };
}
