import { Note } from './Note';
import styles from './groups.module.css';

/** What this computer keeps, and that clearing it loses nothing at the server. */
export function LocalDatabaseNote() {
  return (
    <fieldset className={styles.group}>
      <legend className={styles.legend}>Local Database</legend>
      <p className={styles.empty}>
        Your data is stored locally in an encrypted database on this device. Clearing it will remove
        all offline data — you will need to re-sync when next online.
      </p>
      <Note>
        Clearing local data does not delete anything from the server. All data will be re-downloaded
        on your next sync.
      </Note>
    </fieldset>
  );
}
