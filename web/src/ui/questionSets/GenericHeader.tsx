// The header of the question, exam and grading pages: title and tags, action buttons, a
// summary strip of counts, and optionally a search with status pills and tabs.
import type { ReactNode } from 'react';
import { Spinner } from '../channel';
import { counted } from '@tvh/common/naming/counted';
import styles from './GenericHeader.module.css';

export interface HeaderTag {
  tag?: string | null;
  path?: string;
}

export interface HeaderButton {
  text: string;
  /** An icon's SVG path: the button shows the icon, its text as hover text. */
  path?: string;
  path2?: string;
  onClick?: () => void;
  disabled?: boolean;
  className?: string;
  /** Shown beside the spinner while the header is loading. */
  text2?: string;
}

export interface LabelMeta {
  label: string;
  color?: 'red' | 'blue' | 'green' | 'amber' | 'grey';
  exclude?: boolean;
}

export interface HeaderTab {
  key: string;
  label: string;
  extraLabel?: ReactNode;
}

export interface GenericHeaderProps {
  title: ReactNode;
  tags?: HeaderTag[];
  topbarBtns?: HeaderButton[];
  LABEL_META?: Record<string, LabelMeta>;
  counts?: Record<string, number | undefined>;
  simpleHeader?: boolean;
  useFilter?: boolean;
  showFilterOnly?: boolean;
  filterStatus?: string;
  setFilterStatus?: (key: string) => void;
  search?: string;
  setSearch?: (text: string) => void;
  searchPlaceholder?: string;
  filtered?: readonly unknown[];
  entity?: string;
  TABS?: HeaderTab[];
  tab?: string;
  setTab?: (key: string) => void;
  loading?: boolean;
  children?: ReactNode;
}

function Icon({ path, path2 }: { path: string; path2?: string }) {
  return (
    <svg viewBox="0 0 24 24" width="18" height="18" aria-hidden="true">
      <path d={path} fill="currentColor" />
      {path2 ? <path d={path2} fill="currentColor" /> : null}
    </svg>
  );
}

function ActionButton({ b, loading }: { b: HeaderButton; loading?: boolean }) {
  const classes = [b.path ? styles.iconButton : styles.button, b.className]
    .filter(Boolean)
    .join(' ');
  return (
    <button
      type="button"
      className={classes}
      onClick={b.onClick}
      disabled={b.disabled}
      title={b.path ? b.text : undefined}
      aria-label={b.path ? b.text : undefined}
    >
      {b.path ? (
        <Icon path={b.path} path2={b.path2} />
      ) : loading ? (
        <>
          <Spinner />
          {b.text2 ?? b.text}...
        </>
      ) : (
        b.text
      )}
    </button>
  );
}

export function GenericHeader(props: GenericHeaderProps) {
  const { title, tags = [], topbarBtns = [], LABEL_META = {}, counts = {}, loading } = props;
  const shownTags = tags.filter((t) => t.tag);
  const metaKeys = Object.keys(LABEL_META);
  return (
    <header className={styles.header}>
      <div className={styles.topRow}>
        <div className={styles.titleLine}>
          <h1 className={styles.title}>{title}</h1>
          {shownTags.map((t, i) => (
            <span key={i} className={styles.chip}>
              {t.path ? <Icon path={t.path} /> : null}
              {t.tag}
            </span>
          ))}
        </div>
        {topbarBtns.length ? (
          <div className={styles.actions}>
            {topbarBtns.map((b) => (
              <ActionButton key={b.text} b={b} loading={loading} />
            ))}
          </div>
        ) : null}
      </div>
      {metaKeys.length ? (
        <dl className={styles.summary}>
          {metaKeys.map((key) => (
            <div key={key} className={styles.cell}>
              {props.simpleHeader ? (
                <>
                  <dt className={styles.cellLabel}>{LABEL_META[key].label}</dt>
                  <dd className={`${styles.count} ${styles[LABEL_META[key].color ?? 'grey']}`}>
                    {counts[key] ?? 0}
                  </dd>
                </>
              ) : (
                <>
                  <dd className={`${styles.count} ${styles[LABEL_META[key].color ?? 'grey']}`}>
                    {counts[key] ?? 0}
                  </dd>
                  <dt className={styles.cellLabel}>{LABEL_META[key].label}</dt>
                </>
              )}
            </div>
          ))}
        </dl>
      ) : null}
      {props.useFilter ? <FilterRow {...props} /> : null}
      {props.children ? <div className={styles.children}>{props.children}</div> : null}
      {props.TABS?.length ? (
        <div className={styles.tabs} role="tablist">
          {props.TABS.map((t) => (
            <button
              key={t.key}
              type="button"
              role="tab"
              aria-selected={props.tab === t.key}
              className={props.tab === t.key ? styles.tabActive : styles.tab}
              onClick={() => props.setTab?.(t.key)}
            >
              {t.label}
              {t.extraLabel !== undefined ? (
                <span className={styles.tabBadge}>{t.extraLabel}</span>
              ) : null}
            </button>
          ))}
        </div>
      ) : null}
    </header>
  );
}

function FilterRow(props: GenericHeaderProps) {
  const { LABEL_META = {}, filterStatus = '', entity = 'item' } = props;
  const pills: Array<[string, string]> = [
    ['', 'All'],
    ...Object.entries(LABEL_META)
      .filter(([, meta]) => !meta.exclude)
      .map(([key, meta]): [string, string] => [key, meta.label]),
  ];
  return (
    <div className={styles.filterRow}>
      {props.showFilterOnly ? null : (
        <label className={styles.search}>
          <span aria-hidden="true">⌕</span>
          <input
            type="search"
            value={props.search ?? ''}
            placeholder={props.searchPlaceholder}
            aria-label={props.searchPlaceholder ?? 'Search'}
            onChange={(e) => props.setSearch?.(e.target.value)}
          />
        </label>
      )}
      <div className={styles.pills} role="group" aria-label="Status">
        {pills.map(([key, label]) => (
          <button
            key={key || 'all'}
            type="button"
            aria-pressed={filterStatus === key}
            className={filterStatus === key ? styles.pillActive : styles.pill}
            onClick={() => props.setFilterStatus?.(key)}
          >
            {label}
          </button>
        ))}
      </div>
      <span className={styles.found}>{counted(props.filtered?.length ?? 0, entity)}</span>
    </div>
  );
}
