import { useEffect, useRef, useState } from 'react';
import styles from './ProgressCircle.module.css';

const RADIUS = 42;
const CIRCUMFERENCE = 2 * Math.PI * RADIUS;

/** A circular gauge that fills to its value once it scrolls into view. */
export function ProgressCircle({ val, maxValue }: { val: number; maxValue?: number }) {
  const box = useRef<HTMLDivElement>(null);
  const [seen, setSeen] = useState(false);
  useEffect(() => {
    const element = box.current;
    if (!element) return;
    if (typeof IntersectionObserver === 'undefined') {
      setSeen(true);
      return;
    }
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((e) => e.isIntersecting)) {
        setSeen(true);
        observer.disconnect();
      }
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  const max = maxValue && maxValue > 0 ? maxValue : 100;
  const share = Math.max(0, Math.min(1, (Number(val) || 0) / max));
  const shown = seen ? share : 0;
  return (
    <div ref={box} className={styles.circle}>
      <svg viewBox="0 0 100 100" aria-hidden="true">
        <circle className={styles.track} cx="50" cy="50" r={RADIUS} />
        <circle
          className={styles.fill}
          cx="50"
          cy="50"
          r={RADIUS}
          strokeDasharray={CIRCUMFERENCE}
          strokeDashoffset={CIRCUMFERENCE * (1 - shown)}
        />
      </svg>
      <span className={styles.text}>{maxValue ? val : `${val}%`}</span>
    </div>
  );
}
