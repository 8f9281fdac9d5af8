import type { ReactNode } from 'react';
import { useAppSelector } from '../store/hooks';
import styles from './statusLine.module.css';

/** The status line's bar at the lower right, shown while a status is set. */
export function Message({ children }: { children?: ReactNode }) {
  const { notify, result } = useAppSelector((s) => s.status);
  if (!notify) return null;
  return (
    <div
      className={result === 'error' ? `${styles.bar} ${styles.wide}` : styles.bar}
      role="status"
      data-result={result}
    >
      {children}
    </div>
  );
}
