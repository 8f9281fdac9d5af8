import { useEffect } from 'react';
import { browserTimers, type Timers } from '../../sync/timers';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { resetStatus } from '../store/notificationSlice';
import { Spinner } from './Spinner';
import styles from './statusLine.module.css';

/** How long a finished status stays on the line; "loading" stays until replaced. */
export const STATUS_LINGER_MS: Readonly<Record<string, number>> = {
  success: 4000,
  error: 120_000,
};

export function FetchStatus({
  clickHandler,
  timers = browserTimers,
}: {
  clickHandler?: () => void;
  timers?: Timers;
}) {
  const { result, message, notify } = useAppSelector((s) => s.status);
  const dispatch = useAppDispatch();

  useEffect(() => {
    const linger = notify ? STATUS_LINGER_MS[result] : undefined;
    if (linger === undefined) return;
    const handle = timers.setTimeout(() => dispatch(resetStatus()), linger);
    return () => timers.clearTimeout(handle);
  }, [result, notify, dispatch, timers]);

  return (
    <div className={styles.content}>
      {result === 'loading' && <Spinner light />}
      <span className={styles.text}>{message}</span>
      {result === 'error' && clickHandler && (
        <button type="button" className={styles.retry} onClick={clickHandler}>
          Try again
        </button>
      )}
      {result === 'error' && (
        <button
          type="button"
          className={styles.close}
          aria-label="Close"
          onClick={() => dispatch(resetStatus())}
        >
          ×
        </button>
      )}
    </div>
  );
}
