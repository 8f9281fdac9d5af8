import { useEffect, useId, type ReactNode } from 'react';
import { KitButton } from './KitButton';
import styles from './KitModal.module.css';

export interface KitModalProps {
  title: ReactNode;
  onClose: () => void;
  onSave?: () => void;
  saving?: boolean;
  saveLabel?: string;
  /** The save button's text while saving. */
  savingLabel?: string;
  canSave?: boolean;
  /** The save button's title: why it is disabled, when it is. */
  saveTitle?: string;
  /** A mouse press outside the dialog closes it, as its "Close" button does. */
  closeOnOutsideClick?: boolean;
  children?: ReactNode;
}

export function KitModal({
  title,
  onClose,
  onSave,
  saving = false,
  saveLabel = 'Save',
  savingLabel = 'Saving…',
  canSave = true,
  saveTitle,
  closeOnOutsideClick = false,
  children,
}: KitModalProps) {
  const titleId = useId();
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape' && !saving) onClose();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [onClose, saving]);
  return (
    <div
      className={styles.backdrop}
      onMouseDown={(event) => {
        if (closeOnOutsideClick && !saving && event.target === event.currentTarget) onClose();
      }}
    >
      <div className={styles.dialog} role="dialog" aria-modal="true" aria-labelledby={titleId}>
        <h2 id={titleId} className={styles.title}>
          {title}
        </h2>
        <div className={styles.body}>{children}</div>
        <div className={styles.buttons}>
          <KitButton kind="ghost" onClick={onClose}>
            {onSave ? 'Cancel' : 'Close'}
          </KitButton>
          {onSave ? (
            <KitButton onClick={onSave} disabled={saving || !canSave} title={saveTitle}>
              {saving ? savingLabel : saveLabel}
            </KitButton>
          ) : null}
        </div>
      </div>
    </div>
  );
}
