// A two-handle range filter (an average between two percentages, an age band): both ends
// shown as labels and as tooltips that stay visible over the handles.
import { useId, type CSSProperties } from 'react';
import styles from './rangeSlider.module.css';

export interface RangeValue {
  min: number;
  max: number;
}

export interface RangeSliderProps {
  min?: number;
  max?: number;
  start: number;
  stop: number;
  onChange: (range: RangeValue) => void;
  label?: string;
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

export function RangeSlider({
  min = 0,
  max = 100,
  start,
  stop,
  onChange,
  label = 'Range',
}: RangeSliderProps) {
  const id = useId();
  const span = max - min || 1;
  const low = clamp(Math.min(start, stop), min, max);
  const high = clamp(Math.max(start, stop), min, max);
  const lowAt = ((low - min) / span) * 100;
  const highAt = ((high - min) / span) * 100;
  // The filled stretch and tooltip positions follow the values; custom properties keep the
  // layout itself in the stylesheet.
  const place = {
    '--low': `${lowAt}%`,
    '--high': `${highAt}%`,
  } as CSSProperties;
  return (
    <div className={styles.range} style={place}>
      <div className={styles.labels} id={`${id}-labels`}>
        <span>{low}</span>
        <span>{high}</span>
      </div>
      <div className={styles.track}>
        <div className={styles.fill} />
        <span className={`${styles.tip} ${styles.tipLow}`} aria-hidden>
          {low}
        </span>
        <span className={`${styles.tip} ${styles.tipHigh}`} aria-hidden>
          {high}
        </span>
        <input
          type="range"
          className={styles.thumb}
          min={min}
          max={max}
          value={low}
          aria-label={`${label} from`}
          onChange={(e) => onChange({ min: Math.min(Number(e.target.value), high), max: high })}
        />
        <input
          type="range"
          className={styles.thumb}
          min={min}
          max={max}
          value={high}
          aria-label={`${label} to`}
          onChange={(e) => onChange({ min: low, max: Math.max(Number(e.target.value), low) })}
        />
      </div>
    </div>
  );
}

/** The name the list pages know it by. */
export { RangeSlider as rangeSlider };
