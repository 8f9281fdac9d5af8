import { useEffect, useMemo, useRef } from 'react';
import toast, { ToastBar, Toaster } from 'react-hot-toast';
import { useStore } from 'react-redux';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { resetNotification, type NotificationState } from '../store/notificationSlice';
import { Alert } from './Alert';
import { runAfterAlertClosed } from './alertClosing';
import { Spinner } from './Spinner';
import styles from './NotificationPortal.module.css';
import overlay from './overlays.module.css';

export const TOAST_DURATION_MS = 4000;
/** An error is read, often twice, before it is understood. */
export const ERROR_TOAST_DURATION_MS = 8000;
/**
 * A toast is about the screen it was shown on, so it goes when that screen is left; one shown
 * just before a move (saved, then back to the list) stays to be read and times out instead.
 */
export const LEAVES_WITH_SCREEN_AFTER_MS = 1500;

/** Calls the listener with the path now and after every move; returns the unsubscribe. */
export type NavigationSubscribe = (listener: (pathname: string) => void) => () => void;

interface RouterState {
  location: { pathname: string };
}

/** A router's moves as the portal follows them. */
export function routerNavigation(router: {
  state: RouterState;
  subscribe(fn: (state: RouterState) => void): () => void;
}): NavigationSubscribe {
  return (listener) => {
    listener(router.state.location.pathname);
    return router.subscribe((state) => listener(state.location.pathname));
  };
}

const TOAST_KINDS = ['success', 'error', 'warning', 'info'] as const;
type ToastKind = (typeof TOAST_KINDS)[number];

const isToastKind = (result: string): result is ToastKind =>
  (TOAST_KINDS as readonly string[]).includes(result);

function showToast(kind: ToastKind, message: string): string {
  const options = { className: `${styles.toast} ${styles[kind]}` };
  if (kind === 'success') return toast.success(message, options);
  if (kind === 'error') return toast.error(message, options);
  return toast(message, {
    ...options,
    // Drawn, not an emoji: the desktop may have no emoji font. The mark is drawn by the style
    // sheet and hidden from readers, so it never becomes the message's first letter.
    icon: (
      <span
        aria-hidden="true"
        className={`${styles.badge} ${styles[`${kind}Badge`]}`}
        data-mark={kind === 'warning' ? '!' : 'i'}
      />
    ),
  });
}

interface ShownToast {
  pathname: string;
  at: number;
}

function currentPathname(): string {
  return typeof window === 'undefined' ? '' : window.location.pathname;
}

/** Takes away the toasts of a screen left behind once they have been up long enough to read. */
function useToastsLeaveWithScreen(subscribe: NavigationSubscribe | undefined) {
  const shown = useRef(new Map<string, ShownToast>());
  const pathname = useRef(currentPathname());
  useEffect(() => {
    if (!subscribe) return;
    return subscribe((next) => {
      if (next === pathname.current) return;
      pathname.current = next;
      const now = Date.now();
      for (const [id, t] of shown.current) {
        if (t.pathname !== next && now - t.at >= LEAVES_WITH_SCREEN_AFTER_MS) {
          toast.remove(id);
          shown.current.delete(id);
        }
      }
    });
  }, [subscribe]);
  return useMemo(
    () => ({
      note(id: string) {
        shown.current.set(id, { pathname: pathname.current, at: Date.now() });
      },
      forget() {
        shown.current.clear();
      },
    }),
    [],
  );
}

/** Turns the message channel into toasts, the progress layer or the alert dialog. */
export function NotificationPortal({
  subscribeToNavigation,
}: {
  subscribeToNavigation?: NavigationSubscribe;
} = {}) {
  const { message, notify, result, alert } = useAppSelector((s) => s.notification);
  const dispatch = useAppDispatch();
  const store = useStore<{ notification: NotificationState }>();
  // The id of the last message shown keeps every message to one toast, however often it is read.
  const shown = useRef<number | null>(null);
  const { note, forget } = useToastsLeaveWithScreen(subscribeToNavigation);

  // Every message is read as it is sent, not as the page next draws the slot: two messages sent
  // together (a draft made, then its report named) would otherwise show only the second.
  useEffect(() => {
    const showLatest = () => {
      const n = store.getState().notification;
      // Only this portal makes toasts, so clearing them here is enough; a clear keyed to the
      // drawn slot would also take away a message sent before the portal's first effects ran.
      if (!n.notify) {
        if (shown.current !== null) toast.remove();
        shown.current = null;
        forget();
        return;
      }
      if (isToastKind(n.result) && n.id !== null && shown.current !== n.id) {
        shown.current = n.id;
        note(showToast(n.result, n.message));
      }
    };
    // A portal starts clean, then shows what was sent before its first effects ran.
    toast.remove();
    showLatest();
    return store.subscribe(showLatest);
  }, [store, note, forget]);

  const closeAlert = () => {
    dispatch(resetNotification());
    runAfterAlertClosed();
  };

  return (
    <>
      {notify && (
        <Toaster
          // One edge for the stack, clear of the page's title and the status line.
          position="bottom-left"
          containerClassName={styles.area}
          toastOptions={{
            duration: TOAST_DURATION_MS,
            error: { duration: ERROR_TOAST_DURATION_MS },
          }}
        >
          {(t) => (
            <ToastBar toast={t}>
              {({ icon, message: text }) => (
                <>
                  {icon}
                  {text}
                  <button
                    type="button"
                    className={styles.close}
                    aria-label="Close"
                    onClick={() => toast.remove(t.id)}
                  >
                    ×
                  </button>
                </>
              )}
            </ToastBar>
          )}
        </Toaster>
      )}
      {notify && result === 'loading' && (
        <div className={overlay.loadingLayer} role="status" aria-live="polite">
          <Spinner light />
          <span>{message}</span>
        </div>
      )}
      <Alert showForm={notify && alert !== null}>
        <div
          className={overlay.card}
          role="alertdialog"
          aria-label={alert ? alert.header || alert.message : undefined}
        >
          {alert?.header && <h2>{alert.header}</h2>}
          <p>{alert?.message}</p>
          <div className={overlay.actions}>
            <button type="button" className={overlay.primaryButton} onClick={closeAlert}>
              Ok
            </button>
          </div>
        </div>
      </Alert>
    </>
  );
}
