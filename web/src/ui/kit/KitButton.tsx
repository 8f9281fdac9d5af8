import type { ButtonHTMLAttributes } from 'react';
import styles from './KitButton.module.css';

export type KitButtonKind = 'primary' | 'ghost' | 'danger';

export interface KitButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'type'> {
  kind?: KitButtonKind;
}

/** Always a plain button: a kit button inside a form never submits it. */
export function KitButton({ kind = 'primary', className, ...rest }: KitButtonProps) {
  const classes = [styles.button, styles[kind], className].filter(Boolean).join(' ');
  return <button {...rest} type="button" className={classes} />;
}
