// A class timetable's week, Monday to Friday, with changed or new periods marked.
import { readGrid } from '../builder/builderWeek';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { WEEKDAYS } from '@tvh/common/timeWindows/windows';
import styles from './Review.module.css';

export function ReviewWeek({
  week,
  marks,
}: {
  week: unknown;
  /** "New" or "Changed" by "<day>-<period number>". */
  marks?: ReadonlyMap<string, string>;
}) {
  const grid = readGrid(week);
  return (
    <div className={styles.week}>
      {WEEKDAYS.map((day) => grid.find((d) => d.day === day))
        .filter((d) => !!d)
        .map((d) => (
          <div key={d!.day} className={styles.day}>
            <h4>{titleCase(d!.day)}</h4>
            {d!.periods.map((p) => {
              const first = p.events[0];
              const mark = marks?.get(`${d!.day}-${p.number}`);
              const what = first ? first.event || first.subject?.name || '' : '';
              return (
                <div
                  key={p.number}
                  className={[
                    styles.period,
                    p.fixed ? styles.fixedPeriod : '',
                    mark ? styles.changed : '',
                  ]
                    .filter(Boolean)
                    .join(' ')}
                >
                  <strong>
                    {p.name ? titleCase(p.name) : `Period ${p.number + 1}`}
                    {mark ? ` · ${mark}` : ''}
                  </strong>
                  <span>{`${p.timeStart ?? ''} – ${p.timeEnd ?? ''}`.toLowerCase()}</span>
                  {what ? <span>{titleCase(what)}</span> : null}
                  {first?.teacher ? (
                    <span className={styles.muted}>{displayName({ ...first.teacher })}</span>
                  ) : null}
                </div>
              );
            })}
          </div>
        ))}
    </div>
  );
}
