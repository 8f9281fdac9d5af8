import type { ButtonHTMLAttributes, MouseEvent, ReactNode } from 'react';
import styles from './KitButton.module.css';
import { VisuallyHidden } from './VisuallyHidden';

export type KitButtonKind = 'primary' | 'ghost' | 'danger';

export interface KitButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'type'> {
  kind?: KitButtonKind;
  /**
   * A request it started is running: presses are ignored, but the button stays enabled so the
   * focus stays on it (a disabled button throws the focus to the page).
   */
  busy?: boolean;
  /** Shown instead of the label while busy ("Saving…"); without it the label gains "(working…)". */
  busyLabel?: ReactNode;
}

const classesOf = (kind: KitButtonKind, className?: string) =>
  [styles.button, styles[kind], className].filter(Boolean).join(' ');

function withBusyState({ busy, busyLabel, children, onClick, ...rest }: KitButtonProps) {
  if (!busy) return { ...rest, children, onClick };
  return {
    ...rest,
    'aria-busy': true,
    'aria-disabled': true,
    // Swallowed whole: for a submit button this also stops the form being sent again.
    onClick: (event: MouseEvent<HTMLButtonElement>) => event.preventDefault(),
    children: busyLabel ?? (
      <>
        {children}
        <VisuallyHidden> (working…)</VisuallyHidden>
      </>
    ),
  };
}

/** Always a plain button: a kit button inside a form never submits it. */
export function KitButton({ kind = 'primary', className, ...rest }: KitButtonProps) {
  return <button {...withBusyState(rest)} type="button" className={classesOf(kind, className)} />;
}

/**
 * A form's main action, in the kit's look: its submit button, so Enter in a field of the form
 * sends it as a click does. The form's own submit handler does the work.
 */
export function KitSubmitButton({ kind = 'primary', className, ...rest }: KitButtonProps) {
  return <button {...withBusyState(rest)} type="submit" className={classesOf(kind, className)} />;
}
