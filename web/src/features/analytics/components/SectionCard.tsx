// One analytics section as a card: its numbers, best and needs-attention entries and charts,
// with the states of a section still loading, failed or out of reach. The analytics page and
// "My analytics" draw every section with it.
import { useNavigate } from 'react-router-dom';
import { AnalyticsChart } from '@/ui/charts';
import { KitButton } from '@/ui/kit';
import type { AnalyticsBest, AnalyticsSection, AnalyticsTile, DetailTable } from '../engine/types';
import styles from './Analytics.module.css';

export interface SectionState {
  key: string;
  data?: AnalyticsSection;
  loading: boolean;
  error?: string;
  offline?: boolean;
}

/** Values that mean nothing was counted: a section of only these says so. */
const NOTHING = new Set(['0', '—', '₦0', '0%', '0 km', '0 L', '0 days']);

export function nothingRecorded(section: AnalyticsSection): boolean {
  return section.tiles.every((t) => NOTHING.has(t.value));
}

export const SERVER_ONLY_TEXT = 'Needs a connection. These numbers are kept on the server only.';

const TILE_TONES: Record<string, string | undefined> = {
  green: styles.toneGreen,
  amber: styles.toneAmber,
  red: styles.toneRed,
};

function Tile({
  tile,
  section,
  onOpen,
}: {
  tile: AnalyticsTile;
  section: AnalyticsSection;
  onOpen: (table: DetailTable) => void;
}) {
  const navigate = useNavigate();
  const table = tile.detail ? section.details[tile.detail] : undefined;
  const classes = [styles.tile, tile.tone ? TILE_TONES[tile.tone] : ''].filter(Boolean).join(' ');
  const body = (
    <>
      <span className={styles.tileValue}>{tile.value}</span>
      <span className={styles.tileLabel}>{tile.label}</span>
      {tile.hint ? <span className={styles.tileHint}>{tile.hint}</span> : null}
    </>
  );
  if (table)
    return (
      <button
        type="button"
        className={`${classes} ${styles.action}`}
        title="Show the records"
        onClick={() => onOpen(table)}
      >
        {body}
      </button>
    );
  if (tile.to)
    return (
      <button
        type="button"
        className={`${classes} ${styles.action}`}
        title="Open"
        onClick={() => navigate(tile.to!)}
      >
        {body}
      </button>
    );
  return <div className={classes}>{body}</div>;
}

function Best({
  entry,
  section,
  onOpen,
}: {
  entry: AnalyticsBest & { detail?: string };
  section: AnalyticsSection;
  onOpen: (table: DetailTable) => void;
}) {
  const navigate = useNavigate();
  const tone = entry.neutral
    ? styles.bestNeutral
    : entry.tone === 'best'
      ? styles.bestGood
      : styles.bestBad;
  const table = entry.detail ? section.details[entry.detail] : undefined;
  const body = (
    <>
      <span className={styles.bestIcon} aria-hidden>
        {entry.tone === 'best' ? '★' : '⚠'}
      </span>
      <span className={styles.bestLabel}>{entry.label}</span>
      <span className={styles.bestName}>{entry.name}</span>
      <span className={styles.bestValue}>{entry.value}</span>
    </>
  );
  const classes = `${styles.best} ${tone}`;
  // Best entries prefer their link; tiles prefer their table.
  if (entry.to)
    return (
      <button
        type="button"
        className={`${classes} ${styles.action}`}
        title="Open"
        onClick={() => navigate(entry.to!)}
      >
        {body}
      </button>
    );
  if (table)
    return (
      <button
        type="button"
        className={`${classes} ${styles.action}`}
        title="Show the records"
        onClick={() => onOpen(table)}
      >
        {body}
      </button>
    );
  return <div className={classes}>{body}</div>;
}

export function SectionCard({
  state,
  title,
  onOpenDetail,
}: {
  state: SectionState;
  /** The title to show while there is no record yet. */
  title: string;
  onOpenDetail: (table: DetailTable) => void;
}) {
  const navigate = useNavigate();
  const section = state.data;
  const headingId = `analytics-${state.key}-title`;
  return (
    <section id={`analytics-${state.key}`} className={styles.card} aria-labelledby={headingId}>
      <header className={styles.cardHead}>
        <div className={styles.cardTitles}>
          <h2 id={headingId} className={styles.cardTitle}>
            {section?.title || title}
          </h2>
          {section?.note ? <p className={styles.note}>{section.note}</p> : null}
        </div>
        {section ? (
          <div className={styles.cardActions}>
            {(section.extraLinks ?? []).map((link) => {
              const table = section.details[link.detail];
              return (
                <KitButton
                  key={link.detail}
                  kind="ghost"
                  disabled={!table}
                  onClick={() => table && onOpenDetail(table)}
                >
                  {link.label}
                </KitButton>
              );
            })}
            {section.route ? (
              <KitButton kind="ghost" onClick={() => navigate(section.route!)}>
                {section.routeLabel || 'Open'}
              </KitButton>
            ) : null}
          </div>
        ) : null}
      </header>
      {state.loading && !section ? (
        <p className={styles.muted} role="status">
          <span className={styles.spinner} aria-hidden />
          Loading…
        </p>
      ) : null}
      {state.error ? (
        <p className={styles.error} role="alert">
          {`Couldn't load this section: ${state.error}`}
        </p>
      ) : null}
      {state.offline && !section ? <p className={styles.muted}>{SERVER_ONLY_TEXT}</p> : null}
      {section ? (
        <>
          {section.tiles.length ? (
            <div className={styles.tiles}>
              {section.tiles.map((tile, i) => (
                <Tile key={i} tile={tile} section={section} onOpen={onOpenDetail} />
              ))}
            </div>
          ) : null}
          {nothingRecorded(section) ? (
            <p className={styles.muted}>Nothing recorded here for this filter yet.</p>
          ) : null}
          {section.bests.length ? (
            <div className={styles.bests}>
              {section.bests.map((entry, i) => (
                <Best key={i} entry={entry} section={section} onOpen={onOpenDetail} />
              ))}
            </div>
          ) : null}
          {section.charts.length ? (
            <div className={styles.charts}>
              {section.charts.map((chart, i) => (
                <AnalyticsChart key={i} chart={chart} />
              ))}
            </div>
          ) : null}
        </>
      ) : null}
    </section>
  );
}
