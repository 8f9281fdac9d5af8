import type { CSSProperties, MouseEventHandler, ReactNode } from 'react';
import styles from './Button.module.css';

export interface ButtonProps {
  className?: string;
  onClick?: MouseEventHandler<HTMLButtonElement>;
  type?: 'button' | 'submit' | 'reset';
  style?: CSSProperties;
  disabled?: boolean;
  children?: ReactNode;
}

export function Button({
  className,
  onClick,
  type = 'button',
  style,
  disabled,
  children,
}: ButtonProps) {
  return (
    <button
      type={type}
      className={className ? `${styles.button} ${className}` : styles.button}
      onClick={onClick}
      style={style}
      disabled={disabled}
    >
      {children}
    </button>
  );
}
