// One chart of an analytics section, drawn with Chart.js by the rules of `analyticsChartView`.
// Doughnuts carry their own list of slices beside the ring; without a canvas the figures are
// still there, as a table.
import {
  ArcElement,
  BarElement,
  CategoryScale,
  Chart as ChartJS,
  Filler,
  Legend,
  LinearScale,
  LineElement,
  PointElement,
  Tooltip,
} from 'chart.js';
import { Bar, Doughnut, Line } from 'react-chartjs-2';
import {
  analyticsChartView,
  chartJsConfig,
  chartValueText,
  type AnalyticsChartRecord,
  type AnalyticsChartView,
} from './analyticsChartRules';
import styles from './AnalyticsChart.module.css';
import { canDraw } from './canvasSupport';

ChartJS.register(
  ArcElement,
  BarElement,
  CategoryScale,
  Filler,
  Legend,
  LinearScale,
  LineElement,
  PointElement,
  Tooltip,
);

function Drawing({ view }: { view: AnalyticsChartView }) {
  // Chart.js wants its own option types; the config is built to them in the rules module.
  const { data, options } = chartJsConfig(view) as { data: never; options: never };
  const label = view.title;
  if (view.type === 'doughnut')
    return <Doughnut data={data} options={options} role="img" aria-label={label} />;
  if (view.type === 'line')
    return <Line data={data} options={options} role="img" aria-label={label} />;
  return <Bar data={data} options={options} role="img" aria-label={label} />;
}

/** The figures as a table, where no canvas can draw them. */
function FiguresTable({ view }: { view: AnalyticsChartView }) {
  return (
    <table className={styles.figures}>
      <thead>
        <tr>
          <th scope="col">Label</th>
          {view.datasets.map((d, i) => (
            <th scope="col" key={i}>
              {d.label}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {view.labels.map((label, row) => (
          <tr key={row}>
            <th scope="row">{label}</th>
            {view.datasets.map((d, i) => (
              <td key={i}>{chartValueText(d.data[row] ?? 0, view.percent)}</td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export function AnalyticsChart({ chart }: { chart: AnalyticsChartRecord }) {
  const view = analyticsChartView(chart);
  const drawable = canDraw();
  const classes = [styles.card, view.wide ? styles.wide : ''].filter(Boolean).join(' ');
  return (
    <figure className={classes} data-chart-type={view.type} aria-label={view.title}>
      <figcaption className={styles.caption}>{view.title}</figcaption>
      <div className={view.type === 'doughnut' ? styles.ringRow : undefined}>
        {drawable ? (
          <div
            className={view.type === 'doughnut' ? styles.ring : styles.canvas}
            style={{ height: view.height }}
          >
            <Drawing view={view} />
          </div>
        ) : view.type === 'doughnut' ? null : (
          <FiguresTable view={view} />
        )}
        {view.type === 'doughnut' ? (
          <ul className={styles.slices}>
            {view.slices.map((s, i) => (
              <li key={i} className={styles.slice}>
                <span className={styles.swatch} style={{ background: s.colour }} aria-hidden />
                <span className={styles.sliceLabel}>{s.label}</span>
                <span className={styles.sliceValue}>
                  {s.valueText}
                  {s.shareText ? ` ${s.shareText}` : ''}
                </span>
              </li>
            ))}
          </ul>
        ) : null}
      </div>
    </figure>
  );
}
