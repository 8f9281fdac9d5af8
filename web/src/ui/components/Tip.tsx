import type { ReactNode } from 'react';
import styles from './Tip.module.css';

/** A hover tooltip shown above its target (the children). */
export function Tip({
  text,
  className,
  children,
}: {
  text: string;
  className?: string;
  children?: ReactNode;
}) {
  return (
    <span className={className ? `${styles.tip} ${className}` : styles.tip} tabIndex={0}>
      {children}
      <span role="tooltip" className={styles.bubble}>
        {text}
      </span>
    </span>
  );
}
