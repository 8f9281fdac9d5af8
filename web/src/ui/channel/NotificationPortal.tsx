import { useEffect, useRef } from 'react';
import toast, { ToastBar, Toaster } from 'react-hot-toast';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { resetNotification } from '../store/notificationSlice';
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
      // Drawn, not an emoji: the desktop may have no emoji font.
      icon: (
        <span className={`${styles.badge} ${styles[`${kind}Badge`]}`}>
          {kind === 'warning' ? '!' : 'i'}
        </span>
      ),
    });
}

/** Turns the message channel into toasts, the progress layer or the alert dialog. */
export function NotificationPortal() {
  const { id, message, notify, result, alert } = useAppSelector((s) => s.notification);
  const dispatch = useAppDispatch();
  // The effect runs again for the same message when the page re-renders it (and twice in the
  // development build): the id of the last message shown keeps every message to one toast.
  const shown = useRef<number | null>(null);

  useEffect(() => {
    if (!notify) {
      toast.remove();
      shown.current = null;
      return;
    }
    if (isToastKind(result) && shown.current !== id) {
      shown.current = id;
      showToast(result, message);
    }
  }, [id, message, notify, result]);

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
