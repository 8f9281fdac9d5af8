import { useEffect, useRef } from 'react';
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

const TOAST_KINDS = ['success', 'error', 'warning', 'info'] as const;
type ToastKind = (typeof TOAST_KINDS)[number];

const isToastKind = (result: string): result is ToastKind =>
  (TOAST_KINDS as readonly string[]).includes(result);

function showToast(kind: ToastKind, message: string) {
  const options = { className: `${styles.toast} ${styles[kind]}` };
  if (kind === 'success') toast.success(message, options);
  else if (kind === 'error') toast.error(message, options);
  else
    toast(message, {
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

/** Turns the message channel into toasts, the progress layer or the alert dialog. */
export function NotificationPortal() {
  const { message, notify, result, alert } = useAppSelector((s) => s.notification);
  const dispatch = useAppDispatch();
  const store = useStore<{ notification: NotificationState }>();
  // The id of the last message shown keeps every message to one toast, however often it is read.
  const shown = useRef<number | null>(null);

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
        return;
      }
      if (isToastKind(n.result) && n.id !== null && shown.current !== n.id) {
        shown.current = n.id;
        showToast(n.result, n.message);
      }
    };
    // A portal starts clean, then shows what was sent before its first effects ran.
    toast.remove();
    showLatest();
    return store.subscribe(showLatest);
  }, [store]);

  const closeAlert = () => {
    dispatch(resetNotification());
    runAfterAlertClosed();
  };

  return (
    <>
      {notify && (
        <Toaster
          position="top-center"
          containerClassName={styles.area}
          toastOptions={{ duration: TOAST_DURATION_MS }}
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
