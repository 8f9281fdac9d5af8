import type { ButtonHTMLAttributes } from 'react';
import styles from './KitButton.module.css';

export type KitButtonKind = 'primary' | 'ghost' | 'danger';

export interface KitButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'type'> {
  kind?: KitButtonKind;
}

const classesOf = (kind: KitButtonKind, className?: string) =>
  [styles.button, styles[kind], className].filter(Boolean).join(' ');

/** Always a plain button: a kit button inside a form never submits it. */
export function KitButton({ kind = 'primary', className, ...rest }: KitButtonProps) {
  return <button {...rest} type="button" className={classesOf(kind, className)} />;
}

/**
 * A form's main action, in the kit's look: its submit button, so Enter in a field of the form
 * sends it as a click does. The form's own submit handler does the work.
 */
export function KitSubmitButton({ kind = 'primary', className, ...rest }: KitButtonProps) {
  return <button {...rest} type="submit" className={classesOf(kind, className)} />;
}
