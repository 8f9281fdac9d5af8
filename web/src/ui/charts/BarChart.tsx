// A bar chart with its title shown, for the grading and analytics pages. The value axis runs
// from `min` to `max` (percentages by default).
import {
  BarElement,
  CategoryScale,
  Chart as ChartJS,
  Legend,
  LinearScale,
  LineElement,
  PointElement,
  Title,
  Tooltip,
} from 'chart.js';
import { Bar, Line } from 'react-chartjs-2';
import styles from './BarChart.module.css';
import { canDraw } from './canvasSupport';

ChartJS.register(
  CategoryScale,
  LinearScale,
  BarElement,
  LineElement,
  PointElement,
  Title,
  Tooltip,
  Legend,
);

export interface ChartProps {
  title: string;
  labels: readonly string[];
  values: readonly number[];
  /** Name of the data set, shown in the legend and tooltip. */
  dataset: string;
  /** One colour for every bar, or one per bar. */
  colour: string | readonly string[];
  min?: number;
  max?: number;
  axisTitle?: string;
  /** Draw a line through the points instead of bars. */
  line?: boolean;
}

export function BarChart({
  title,
  labels,
  values,
  dataset,
  colour,
  min = 0,
  max = 100,
  axisTitle,
  line = false,
}: ChartProps) {
  const data = {
    labels: [...labels],
    datasets: [
      {
        label: dataset,
        data: [...values],
        backgroundColor: typeof colour === 'string' ? colour : [...colour],
        borderColor: typeof colour === 'string' ? colour : [...colour],
      },
    ],
  };
  const options = {
    responsive: true,
    maintainAspectRatio: false,
    plugins: { title: { display: true, text: title }, legend: { display: false } },
    scales: {
      y: {
        min,
        max,
        title: { display: !!axisTitle, text: axisTitle ?? '' },
      },
    },
  };
  return (
    <figure className={styles.chart} aria-label={title}>
      {canDraw() ? (
        <div className={styles.canvas}>
          {line ? (
            <Line data={data} options={options} role="img" aria-label={title} />
          ) : (
            <Bar data={data} options={options} role="img" aria-label={title} />
          )}
        </div>
      ) : (
        <figcaption>{title}</figcaption>
      )}
    </figure>
  );
}
