// A ring chart with a legend, for breakdowns such as a class's attendance today.
import { sliceColours } from './doughnutPalette';
import styles from './DoughnutChart.module.css';

export interface DoughnutDatum {
  name: string;
  value: number;
  /** The slice's own colour, where the thing it counts has one; else the palette's. */
  colour?: string;
}

export interface DoughnutChartProps {
  data: readonly DoughnutDatum[];
  className?: string;
  label?: string;
  /** The figure in the centre (the slices' sum without one); a text while it is not known. */
  total?: number | string;
}

const CENTRE = 50;
const OUTER = 40; // 80 % of the half-width
const INNER = 30; // 60 % of the half-width
const GAP_DEGREES = 2;

function point(radius: number, degrees: number): string {
  const radians = ((degrees - 90) * Math.PI) / 180;
  const x = CENTRE + radius * Math.cos(radians);
  const y = CENTRE + radius * Math.sin(radians);
  return `${x.toFixed(3)} ${y.toFixed(3)}`;
}

function arcPath(from: number, to: number): string {
  const large = to - from > 180 ? 1 : 0;
  return [
    `M ${point(OUTER, from)}`,
    `A ${OUTER} ${OUTER} 0 ${large} 1 ${point(OUTER, to)}`,
    `L ${point(INNER, to)}`,
    `A ${INNER} ${INNER} 0 ${large} 0 ${point(INNER, from)}`,
    'Z',
  ].join(' ');
}

const FULL_RING = [
  `M ${CENTRE} ${CENTRE - OUTER}`,
  `A ${OUTER} ${OUTER} 0 1 1 ${CENTRE} ${CENTRE + OUTER}`,
  `A ${OUTER} ${OUTER} 0 1 1 ${CENTRE} ${CENTRE - OUTER}`,
  `M ${CENTRE} ${CENTRE - INNER}`,
  `A ${INNER} ${INNER} 0 1 0 ${CENTRE} ${CENTRE + INNER}`,
  `A ${INNER} ${INNER} 0 1 0 ${CENTRE} ${CENTRE - INNER}`,
  'Z',
].join(' ');

const amountOf = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) && v > 0 ? v : 0);

export function DoughnutChart({ data, className, label, total }: DoughnutChartProps) {
  const palette = sliceColours(data.length);
  const colours = data.map((d, i) => d.colour ?? palette[i]);
  const sum = data.reduce((acc, d) => acc + amountOf(d.value), 0);
  const shown = total ?? sum;
  const drawn = data
    .map((d, i) => ({ ...d, colour: colours[i], amount: amountOf(d.value) }))
    .filter((d) => d.amount > 0);
  const gap = drawn.length > 1 ? GAP_DEGREES : 0;
  let at = 0;
  const slices = drawn.map((d) => {
    const sweep = (d.amount / sum) * 360;
    const from = at + gap / 2;
    const to = at + sweep - gap / 2;
    at += sweep;
    return { ...d, d: drawn.length === 1 ? FULL_RING : arcPath(from, Math.max(from, to)) };
  });
  return (
    <figure className={[styles.chart, className].filter(Boolean).join(' ')}>
      <div className={styles.ringBox}>
        <svg viewBox="0 0 100 100" className={styles.ring} role="img" aria-label={label ?? 'Total'}>
          {slices.length === 0 ? (
            <path d={FULL_RING} className={styles.empty} fillRule="evenodd" />
          ) : (
            slices.map((s) => (
              <path key={s.name} d={s.d} fill={s.colour} fillRule="evenodd" data-slice={s.name}>
                <title>{`${s.name}: ${s.value}`}</title>
              </path>
            ))
          )}
        </svg>
        <div className={styles.centre}>
          <span className={styles.centreLabel}>{`${label ?? 'Total'}:`}</span>
          <strong className={styles.centreValue}>{shown}</strong>
        </div>
      </div>
      <ul className={styles.legend}>
        {data.map((d, i) => (
          <li key={d.name} className={styles.legendItem}>
            <svg viewBox="0 0 10 10" className={styles.swatch} aria-hidden>
              <rect width="10" height="10" rx="2" fill={colours[i]} data-colour={colours[i]} />
            </svg>
            <span>{`${d.name} - ${d.value}`}</span>
          </li>
        ))}
      </ul>
    </figure>
  );
}
