import { Spinner as SpinningMark } from '../channel/Spinner';
import { ProgressCircle } from './ProgressCircle';
import styles from './Spinner.module.css';

export interface SpinnerProps {
  message?: string;
  /** Shows a filling gauge of this percentage instead of the spinning mark. */
  progress?: number;
  darkBackground?: boolean;
}

/** A loading block: the channel's spinning mark (or a gauge) with a message under it. */
export function Spinner({ message, progress, darkBackground = false }: SpinnerProps) {
  return (
    <div
      className={darkBackground ? `${styles.spinner} ${styles.dark}` : styles.spinner}
      role="status"
      aria-live="polite"
    >
      {progress !== undefined ? (
        <ProgressCircle val={progress} />
      ) : (
        <span className={styles.mark}>
          <SpinningMark light={darkBackground} />
        </span>
      )}
      {message ? <p className={styles.message}>{message}</p> : null}
    </div>
  );
}
