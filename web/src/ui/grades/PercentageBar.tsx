import type { CSSProperties } from 'react';
import styles from './PercentageBar.module.css';

/** The share of the track a percentage fills: 0 when missing, clamped to 0–100. */
export function barFill(percentage: unknown): number {
  const n = typeof percentage === 'number' && Number.isFinite(percentage) ? percentage : 0;
  return Math.min(100, Math.max(0, n));
}

/** A horizontal bar filled to a percentage; `small` draws the thinner track of dense lists. */
export function PercentageBar({
  percentage,
  small = false,
}: {
  percentage: unknown;
  small?: boolean;
}) {
  const fill = barFill(percentage);
  return (
    <span
      className={`${styles.track} ${small ? styles.small : ''}`}
      role="meter"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={fill}
      aria-label={`${fill}%`}
      style={{ '--fill': `${fill}%` } as CSSProperties}
    >
      <span className={styles.fill} />
    </span>
  );
}
