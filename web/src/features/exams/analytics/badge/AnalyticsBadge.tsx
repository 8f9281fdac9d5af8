// A badge of the analytics pages in one of their five tones.
import type { ReactNode } from 'react';
import styles from './ExamAnalyticsDashboard.module.css';

export type AnalyticsTone = 'green' | 'amber' | 'red' | 'blue' | 'gray';

export function AnalyticsBadge({ tone, children }: { tone: AnalyticsTone; children: ReactNode }) {
  return <span className={`${styles.badge} ${styles[tone]}`}>{children}</span>;
}

export { styles as dashboardStyles };
