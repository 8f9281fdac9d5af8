import type { DamagedDatabaseError } from '../../db/damagedFile';
import { DAMAGED_HEADING, DAMAGED_WAYS_OUT, damagedUnsentText } from '../damagedDatabaseWords';
import styles from './authForm.module.css';

export interface DamagedDatabaseNoticeProps {
  damaged: Pick<DamagedDatabaseError, 'unsent'>;
  busy: boolean;
  onStartAgain: () => void;
  onCancel: () => void;
}

/** Shown in place of the sign-in form when the user's database file cannot be read. */
export function DamagedDatabaseNotice({
  damaged,
  busy,
  onStartAgain,
  onCancel,
}: DamagedDatabaseNoticeProps) {
  return (
    <section className={styles.form} role="alert" aria-labelledby="damaged-heading">
      <h2 id="damaged-heading" className={styles.heading}>
        {DAMAGED_HEADING}
      </h2>
      <p className={styles.lead}>{damagedUnsentText(damaged)}</p>
      <p className={styles.lead}>{DAMAGED_WAYS_OUT}</p>
      <button type="button" className={styles.primary} disabled={busy} onClick={onStartAgain}>
        Start again from the server&apos;s copy
      </button>
      <button type="button" className={styles.secondary} disabled={busy} onClick={onCancel}>
        Back to sign in
      </button>
    </section>
  );
}
