import { createContext, useContext, useId, useRef, type ReactNode } from 'react';
import { useDialogFocus } from '../dialog/useDialogFocus';
import { KitButton, KitSubmitButton } from './KitButton';
import styles from './KitModal.module.css';

// A dialog opened from within another (a memory entry from an item's details) stands inside the
// first one's form: a form inside a form is no form to the web view, whose submit then escapes
// to the page. The inner dialog saves from its button alone.
const InsideDialogForm = createContext(false);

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
  const nested = useContext(InsideDialogForm);
  const titleId = useId();
  const dialogRef = useRef<HTMLDivElement>(null);
  useDialogFocus(dialogRef, { onEscape: saving ? undefined : onClose });
  // Busy rather than disabled while saving, so the focus stays on the button it was on.
  const saveButtonProps = {
    busy: saving,
    busyLabel: savingLabel,
    disabled: !canSave,
    title: saveTitle,
  };
  const buttons = (
    <div className={styles.buttons}>
      <KitButton kind="ghost" onClick={onClose}>
        {onSave ? 'Cancel' : 'Close'}
      </KitButton>
      {!onSave ? null : nested ? (
        <KitButton kind="primary" {...saveButtonProps} onClick={onSave}>
          {saveLabel}
        </KitButton>
      ) : (
        <KitSubmitButton {...saveButtonProps}>{saveLabel}</KitSubmitButton>
      )}
    </div>
  );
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
        {nested ? (
          <div className={styles.form}>
            <div className={styles.body}>{children}</div>
            {buttons}
          </div>
        ) : (
          // The save button is the form's submit, so Enter in a field saves as a click does.
          <form
            className={styles.form}
            noValidate
            onSubmit={(event) => {
              event.preventDefault();
              if (onSave && !saving && canSave) onSave();
            }}
          >
            <InsideDialogForm.Provider value>
              <div className={styles.body}>{children}</div>
            </InsideDialogForm.Provider>
            {buttons}
          </form>
        )}
      </div>
    </div>
  );
}
