import type { ReactNode } from 'react';
import styles from './KitBadge.module.css';

export type KitBadgeTone = 'muted' | 'ok' | 'warn' | 'bad' | 'info';

export function KitBadge({
  tone = 'muted',
  children,
}: {
  tone?: KitBadgeTone;
  children?: ReactNode;
}) {
  return <span className={`${styles.badge} ${styles[tone]}`}>{children}</span>;
}
