import { useRef, type ReactNode } from 'react';
import { useDialogFocus } from './useDialogFocus';
import styles from './DialogFrame.module.css';

export interface DialogFrameProps {
  /** Accessible name of the dialog. */
  label: string;
  title: ReactNode;
  onClose: () => void;
  /** The close button's glyph ("×" or "✕"). */
  closeGlyph?: string;
  /** While true, neither a press on the backdrop nor Escape closes it (work is running). */
  keepOpen?: boolean;
  size?: 'medium' | 'large';
  /** Extra class of the body (layout of the dialog's own content). */
  bodyClassName?: string;
  /** The row of actions under the body; none when the dialog has no actions of its own. */
  footer?: ReactNode;
  children: ReactNode;
}

/** A modal layer: title with a close button, a scrolling body and a footer of actions. */
export function DialogFrame({
  label,
  title,
  onClose,
  closeGlyph = '×',
  keepOpen = false,
  size = 'medium',
  bodyClassName,
  footer,
  children,
}: DialogFrameProps) {
  const dialogRef = useRef<HTMLDivElement>(null);
  const bodyRef = useRef<HTMLDivElement>(null);
  useDialogFocus(dialogRef, { onEscape: keepOpen ? undefined : onClose, focusFirstIn: bodyRef });
  return (
    <div
      className={styles.backdrop}
      onMouseDown={(e) => {
        if (!keepOpen && !dialogRef.current?.contains(e.target as Node)) onClose();
      }}
    >
      <div
        ref={dialogRef}
        className={size === 'large' ? styles.large : styles.medium}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
      >
        <header className={styles.header}>
          <h2 className={styles.title}>{title}</h2>
          <button
            type="button"
            className={styles.close}
            title="Close"
            aria-label="Close"
            onClick={onClose}
          >
            {closeGlyph}
          </button>
        </header>
        <div ref={bodyRef} className={[styles.body, bodyClassName].filter(Boolean).join(' ')}>
          {children}
        </div>
        {footer ? <footer className={styles.footer}>{footer}</footer> : null}
      </div>
    </div>
  );
}
