import { useEffect, useState } from 'react';
import styles from './ProgressBar.module.css';

export type ProgressTone = 'low' | 'middling' | 'good' | 'high';

/** Red up to 40, amber to 49, the primary colour to 74, blue otherwise (also 0). */
export function progressTone(width: number): ProgressTone {
  if (width > 0 && width < 41) return 'low';
  if (width > 40 && width < 50) return 'middling';
  if (width > 49 && width < 75) return 'good';
  return 'high';
}

export function ProgressBar({ width }: { width: number }) {
  const [grown, setGrown] = useState(0);
  useEffect(() => {
    // Grows from 0 on the next frame, so the transition runs.
    const frame = requestAnimationFrame(() => setGrown(width));
    return () => cancelAnimationFrame(frame);
  }, [width]);
  const tone = progressTone(width);
  const clamped = Math.max(0, Math.min(100, grown));
  return (
    <div className={styles.progress} data-tone={tone}>
      <div className={styles.track}>
        <div className={`${styles.bar} ${styles[tone]}`} style={{ width: `${clamped}%` }} />
      </div>
      <span className={styles.text}>{width}%</span>
    </div>
  );
}
