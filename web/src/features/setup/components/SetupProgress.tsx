import { useSocketProgress } from '@/sync/socket';
import { Spinner } from '@/ui/channel/Spinner';
import styles from './SetupProgress.module.css';

interface SetupProgressProps {
  /** The server's progress event of the running step. */
  event: string;
  /** Whether the step's progress value is shown beside its stage. */
  showValue: boolean;
}

/** The full-page wait while a setup step is saved, with the server's latest stage. */
export function SetupProgress({ event, showValue }: SetupProgressProps) {
  const progress = useSocketProgress(event, 'Saving');
  return (
    <div className={styles.overlay} role="status" aria-live="polite" aria-label="Setup progress">
      <div className={styles.box}>
        <Spinner />
        <p className={styles.stage}>{progress.text}</p>
        {showValue ? <p className={styles.value}>{Math.round(progress.progress)}%</p> : null}
      </div>
    </div>
  );
}
