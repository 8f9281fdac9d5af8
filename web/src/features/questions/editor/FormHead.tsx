import type { ReactNode } from 'react';
import { KitButton } from '@/ui/kit';
import styles from './editor.module.css';

/** The heading of an editor form, its own actions, the delete (when offered) and "Close". */
export function FormHead({
  title,
  deleteLabel,
  onDelete,
  onClose,
  children,
}: {
  title: ReactNode;
  deleteLabel: string;
  onDelete?: () => void;
  onClose: () => void;
  children?: ReactNode;
}) {
  return (
    <div className={styles.formHead}>
      <h2 className={styles.formTitle}>{title}</h2>
      <div className={styles.formMenu}>
        {children}
        {onDelete ? (
          <KitButton kind="danger" onClick={onDelete}>
            {deleteLabel}
          </KitButton>
        ) : null}
        <KitButton kind="ghost" onClick={onClose}>
          Close
        </KitButton>
      </div>
    </div>
  );
}
