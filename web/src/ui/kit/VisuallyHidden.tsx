import type { ReactNode } from 'react';
import styles from './VisuallyHidden.module.css';

/**
 * Text for a screen reader only: the title of a screen whose look names it elsewhere, the
 * header of a column of buttons.
 */
export function VisuallyHidden({
  as: Tag = 'span',
  children,
}: {
  as?: 'span' | 'h1';
  children: ReactNode;
}) {
  return <Tag className={styles.hidden}>{children}</Tag>;
}
