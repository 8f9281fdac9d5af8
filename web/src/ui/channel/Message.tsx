import type { ReactNode } from 'react';
import { useAppSelector } from '../store/hooks';
import styles from './statusLine.module.css';

/**
 * The status line's bar at the lower right, shown while a status is set. Only a status meant to
 * be heard is a live region: a sync's passing steps would otherwise be read out one by one.
 */
export function Message({ children }: { children?: ReactNode }) {
  const { notify, result, announce } = useAppSelector((s) => s.status);
  if (!notify) return null;
  return (
    <div
      className={result === 'error' ? `${styles.bar} ${styles.wide}` : styles.bar}
      role={announce ? 'status' : undefined}
      aria-live={announce ? 'polite' : 'off'}
      data-result={result}
    >
      {children}
    </div>
  );
}
