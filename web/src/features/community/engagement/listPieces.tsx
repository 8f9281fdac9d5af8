// The pieces every engagement list repeats: the "New …" button over the list with the last
// read's error, and a row's Edit and Delete buttons.
import { Pencil, Plus, Trash2 } from 'lucide-react';
import { KitButton, KitToolbar } from '@/ui/kit';
import styles from './engagement.module.css';

export function ListHead({
  newLabel,
  onNew,
  error,
  disabled,
}: {
  newLabel: string;
  onNew: () => void;
  error: string | null;
  disabled?: boolean;
}) {
  return (
    <>
      <KitToolbar>
        <KitButton onClick={onNew} disabled={disabled}>
          <Plus size={16} aria-hidden /> {newLabel}
        </KitButton>
      </KitToolbar>
      {error ? <p role="alert">{error}</p> : null}
    </>
  );
}

export function RowActions({
  onEdit,
  onDelete,
  deleteLabel = 'Delete',
}: {
  onEdit: () => void;
  onDelete: () => void;
  deleteLabel?: string;
}) {
  return (
    <span className={styles.actions}>
      <KitButton kind="ghost" onClick={onEdit}>
        <Pencil size={14} aria-hidden /> Edit
      </KitButton>
      <KitButton kind="danger" onClick={onDelete}>
        <Trash2 size={14} aria-hidden /> {deleteLabel}
      </KitButton>
    </span>
  );
}
