// "At a glance": today's registers, fees and what needs attention, on the administrator's home,
// counted from this computer's records.
import { useNavigate } from 'react-router-dom';
import type { Timers } from '@/sync/timers';
import { useFirstDownloadState } from '@/ui/data/useFirstDownload';
import { useSchoolId } from '@/ui/kit';
import { HOME_STATS_STORES } from './homeStats';
import { dayLine, homeStatGroups, termLabel, type HomeStatTileSpec } from './homeStatTiles';
import { useHomeStats, type HomeStatsLoader } from './useHomeStats';
import { useHomeTerm } from './useHomeTerm';
import styles from './DashboardStats.module.css';

const clampBar = (value: number) => Math.min(100, Math.max(0, value));

export function HomeStatTile({ label, value, sub, tone, bar, to }: HomeStatTileSpec) {
  const navigate = useNavigate();
  const toneClass = tone ? styles[`tone${tone}`] : '';
  return (
    <button
      type="button"
      className={`${styles.tile} ${toneClass}`}
      data-tone={tone || undefined}
      title={to ? `Open ${label}` : undefined}
      onClick={to ? () => navigate(to) : undefined}
      disabled={!to}
    >
      <span className={styles.label}>{label}</span>
      <span className={styles.value}>{value}</span>
      {bar !== undefined ? (
        <span className={styles.bar} aria-hidden="true">
          <span className={styles.fill} style={{ width: `${clampBar(bar)}%` }} />
        </span>
      ) : null}
      {sub ? <span className={styles.sub}>{sub}</span> : null}
    </button>
  );
}

export function DashboardStats({ timers, load }: { timers?: Timers; load?: HomeStatsLoader }) {
  const schoolId = useSchoolId('admin');
  const term = useHomeTerm(schoolId);
  // Counted before the first download lands, an empty database reads as ₦0 and no students.
  const download = useFirstDownloadState(...HOME_STATS_STORES);
  const stats = useHomeStats({
    schoolId,
    termId: term.id,
    ready: term.ready && download.settled && !download.downloading,
    timers,
    load,
  });

  return (
    <section className={styles.panel} aria-label="At a glance">
      <h2 className={styles.heading}>At a glance</h2>
      {stats ? (
        <>
          <p className={styles.line}>
            {dayLine(stats.today)}
            {term.name ? ` · ${termLabel(term.name)}` : ''}
            {" · from this computer's records"}
          </p>
          {homeStatGroups(stats, term.name).map((group) => (
            <section key={group.title} className={styles.group} aria-label={group.title}>
              <div className={styles.groupHead}>
                <h3 className={styles.groupTitle}>{group.title}</h3>
                {group.note ? <span className={styles.note}>{group.note}</span> : null}
              </div>
              <div className={styles.tiles}>
                {group.tiles.map((t) => (
                  <HomeStatTile key={t.label} {...t} />
                ))}
              </div>
            </section>
          ))}
        </>
      ) : (
        <p className={styles.line} role="status">
          {download.downloading ?? 'Counting…'}
        </p>
      )}
    </section>
  );
}
