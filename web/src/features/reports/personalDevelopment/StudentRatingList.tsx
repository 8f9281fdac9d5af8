// The class roll of the tab: search, the rating-state filters with their counts, ticks for
// rating several students at once, and each student's progress and unsaved mark.
import { KitBadge, KitButton, KitInput } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { TRAIT_COUNT } from '@tvh/common/reportRatings/ratingTraits';
import { ratedCount, type RatedReport, type RatingState } from './ratingState';
import styles from './PersonalDevelopment.module.css';

export type ListFilter = 'ALL' | Exclude<RatingState, 'none'>;

export const LIST_FILTERS: ReadonlyArray<readonly [ListFilter, string]> = [
  ['ALL', 'All'],
  ['NOT_RATED', 'Not rated'],
  ['PARTLY_RATED', 'Partly rated'],
  ['RATED', 'Rated'],
];

export interface RollEntry {
  id: string;
  firstName: string;
  lastName: string;
  report: RatedReport | null;
  state: RatingState;
  unsaved: boolean;
}

const initials = (e: RollEntry) =>
  `${e.firstName.charAt(0)}${e.lastName.charAt(0)}`.toUpperCase() || '?';

export function StudentRatingList({
  shown,
  counts,
  filter,
  onFilter,
  search,
  onSearch,
  ticked,
  onTick,
  onTickAll,
  onOnly,
  onClear,
}: {
  shown: readonly RollEntry[];
  counts: Readonly<Record<ListFilter, number>>;
  filter: ListFilter;
  onFilter: (f: ListFilter) => void;
  search: string;
  onSearch: (s: string) => void;
  ticked: ReadonlySet<string>;
  onTick: (reportId: string, on: boolean) => void;
  onTickAll: (on: boolean) => void;
  onOnly: (reportId: string) => void;
  onClear: () => void;
}) {
  const tickable = shown.filter((e) => e.report);
  const allTicked = tickable.length > 0 && tickable.every((e) => ticked.has(e.report!.id));
  return (
    <aside className={styles.roll} aria-label="Students">
      <KitInput
        type="search"
        placeholder="Search students"
        aria-label="Search students"
        value={search}
        onChange={(e) => onSearch(e.target.value)}
      />
      <div className={styles.filters} role="group" aria-label="Rating state">
        {LIST_FILTERS.map(([key, label]) => (
          <button
            key={key}
            type="button"
            className={filter === key ? styles.filterOn : styles.filter}
            aria-pressed={filter === key}
            onClick={() => onFilter(key)}
          >
            {label} <span className={styles.count}>{counts[key]}</span>
          </button>
        ))}
      </div>
      <div className={styles.tickRow}>
        <label className={styles.tickAll}>
          <input
            type="checkbox"
            checked={allTicked}
            disabled={!tickable.length}
            onChange={(e) => onTickAll(e.target.checked)}
          />
          {ticked.size ? `${ticked.size} ticked` : 'Tick to rate several at once'}
        </label>
        {ticked.size ? (
          <KitButton kind="ghost" onClick={onClear}>
            Clear
          </KitButton>
        ) : null}
      </div>
      <ul className={styles.students}>
        {shown.map((e) => {
          const name = `${titleCase(e.firstName)} ${titleCase(e.lastName)}`;
          const n = ratedCount(e.report);
          return (
            <li key={e.id} className={styles.student} aria-label={name}>
              <input
                type="checkbox"
                aria-label={`Tick ${name}`}
                disabled={!e.report}
                checked={!!e.report && ticked.has(e.report.id)}
                onChange={(ev) => e.report && onTick(e.report.id, ev.target.checked)}
              />
              <span className={styles.initials} aria-hidden>
                {initials(e)}
              </span>
              <span className={styles.who}>
                <button
                  type="button"
                  className={styles.nameButton}
                  disabled={!e.report}
                  onClick={() => e.report && onOnly(e.report.id)}
                >
                  {name}
                </button>
                <span className={styles.muted}>
                  {e.report ? `${n} of ${TRAIT_COUNT} rated` : 'No terminal report yet'}
                </span>
              </span>
              {e.unsaved ? (
                <KitBadge tone="warn">Unsaved</KitBadge>
              ) : e.state === 'RATED' ? (
                <KitBadge tone="ok">Done</KitBadge>
              ) : null}
            </li>
          );
        })}
      </ul>
    </aside>
  );
}
