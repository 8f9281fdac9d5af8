import { useId, useRef, type ReactNode } from 'react';
import { useDialogFocus } from '../dialog/useDialogFocus';
import { KitButton, KitSubmitButton } from './KitButton';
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
  const dialogRef = useRef<HTMLDivElement>(null);
  useDialogFocus(dialogRef, { onEscape: saving ? undefined : onClose });
  return (
    <div
      className={styles.backdrop}
      onMouseDown={(event) => {
        if (closeOnOutsideClick && !saving && event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={dialogRef}
        className={styles.dialog}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
      >
        <h2 id={titleId} className={styles.title}>
          {title}
        </h2>
        {/* The save button is the form's submit, so Enter in a field saves as a click does. */}
        <form
          className={styles.form}
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            if (onSave && !saving && canSave) onSave();
          }}
        >
          <div className={styles.body}>{children}</div>
          <div className={styles.buttons}>
            <KitButton kind="ghost" onClick={onClose}>
              {onSave ? 'Cancel' : 'Close'}
            </KitButton>
            {onSave ? (
              <KitSubmitButton disabled={saving || !canSave} title={saveTitle}>
                {saving ? savingLabel : saveLabel}
              </KitSubmitButton>
            ) : null}
          </div>
        </form>
      </div>
    </div>
  );
}
