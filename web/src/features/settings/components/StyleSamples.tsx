import type { CardStyle } from '../reportSettings';
import styles from './StyleSamples.module.css';

// Fixed illustrations of the three report card layouts; they read no school data.

const ROWS = [
  ['Mathematics', '18', '60', '78', 'B'],
  ['English', '16', '55', '71', 'B'],
] as const;

function ClassicSample() {
  return (
    <div className={styles.classic}>
      <div className={styles.classicHead}>SCHOOL NAME</div>
      <div className={styles.classicSub}>Terminal Report — First Term</div>
      <table className={styles.classicTable}>
        <thead>
          <tr>
            {['Subject', 'CA1', 'Exam', 'Total', 'Grade'].map((h) => (
              <th key={h}>{h}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {ROWS.map((r) => (
            <tr key={r[0]}>
              {r.map((c, i) => (
                <td key={i}>{c}</td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function ModernSample() {
  return (
    <div className={styles.modern}>
      <div className={styles.modernHead}>
        <span className={styles.badge}>Terminal Report</span>
        <span className={styles.modernTerm}>First Term · 2025/2026</span>
      </div>
      {[
        ['Mathematics', '78%'],
        ['English', '71%'],
      ].map(([subject, score]) => (
        <div key={subject} className={styles.modernCard}>
          <span>{subject}</span>
          <span className={styles.modernScore}>
            {score} <small>Grade B</small>
          </span>
        </div>
      ))}
    </div>
  );
}

function CompactSample() {
  return (
    <div className={styles.compact}>
      <div className={styles.compactHead}>Terminal Report · First Term</div>
      {[
        ['Mathematics', '78% (B)'],
        ['English', '71% (B)'],
        ['Attendance', '91%'],
      ].map(([label, value]) => (
        <div key={label} className={styles.compactLine}>
          <span>{label}</span>
          <span>{value}</span>
        </div>
      ))}
    </div>
  );
}

const CHOICES: ReadonlyArray<{
  id: CardStyle;
  name: string;
  description: string;
  Sample: () => JSX.Element;
}> = [
  {
    id: 'CLASSIC',
    name: 'Classic',
    description: 'Traditional bordered table layout — formal, print-friendly.',
    Sample: ClassicSample,
  },
  {
    id: 'MODERN',
    name: 'Modern',
    description: 'Card-based sections with color accents and rounded corners.',
    Sample: ModernSample,
  },
  {
    id: 'COMPACT',
    name: 'Compact',
    description: 'Dense single-page layout — fits more on less paper.',
    Sample: CompactSample,
  },
];

export function StyleSamples({
  chosen,
  onChoose,
}: {
  chosen: CardStyle;
  onChoose: (style: CardStyle) => void;
}) {
  return (
    <div className={styles.choices} role="radiogroup" aria-label="Report card style">
      {CHOICES.map(({ id, name, description, Sample }) => (
        <button
          key={id}
          type="button"
          role="radio"
          aria-checked={chosen === id}
          aria-label={name}
          className={chosen === id ? `${styles.choice} ${styles.chosen}` : styles.choice}
          onClick={() => onChoose(id)}
        >
          <span className={styles.sample} aria-hidden="true">
            <Sample />
          </span>
          <span className={styles.name}>
            {name}
            {chosen === id ? (
              <span className={styles.check} aria-hidden="true">
                ✓
              </span>
            ) : null}
          </span>
          <span className={styles.description}>{description}</span>
        </button>
      ))}
    </div>
  );
}
