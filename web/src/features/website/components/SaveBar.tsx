import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitButton } from '@/ui/kit';
import { useWebsite } from '../WebsiteProvider';
import styles from '../website.module.css';

/**
 * Shown while a screen has unsaved changes; a reported problem stops the save, and so does a
 * missing connection (the draft lives on the server).
 */
export function SaveBar({
  dirty,
  problem,
  onUndo,
  onSave,
}: {
  dirty: boolean;
  problem?: string | null;
  onUndo: () => void;
  onSave: () => void;
}) {
  const { busy } = useWebsite();
  const online = useIsOnline();
  if (!dirty) return null;
  return (
    <div className={styles.saveBar} role="region" aria-label="Unsaved changes">
      <div>
        <p className={styles.muted}>You have unsaved changes.</p>
        {problem ? (
          <p className={styles.problem} role="alert">
            {problem}
          </p>
        ) : null}
      </div>
      <div className={styles.row}>
        <KitButton kind="ghost" onClick={onUndo} disabled={busy}>
          Undo
        </KitButton>
        <KitButton onClick={onSave} busy={busy} disabled={!!problem || !online} busyLabel="Saving…">
          Save draft
        </KitButton>
      </div>
    </div>
  );
}
