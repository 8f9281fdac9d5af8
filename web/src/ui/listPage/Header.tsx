// The head of a list page: title with the offline badge, the class and term chips (or the
// page's own toolbar), the grid/list switch and the page's main action.
import type { ReactNode } from 'react';
import { Spinner } from '../channel/Spinner';
import styles from './Header.module.css';

export type ListView = 'grid' | 'list';

type Named = { name?: unknown } | string | null | undefined;
type SectionLike = { section?: unknown } | string | null | undefined;

export interface HeaderProps {
  /** Empty or absent: the header draws no heading. */
  title?: ReactNode;
  clxName?: string | null;
  classSection?: SectionLike;
  term?: Named;
  loading?: boolean;
  isOnline?: boolean;
  view?: ListView;
  setView?: (view: ListView) => void;
  onClick?: () => void;
  /** When given, decides the action's busy state; otherwise `loading` does. */
  disabled?: boolean;
  /** Why the action cannot be used now: it is disabled (not busy) and its tooltip says why. */
  unavailable?: string | null;
  buttonTitle?: string;
  buttonText?: ReactNode;
  /** SVG path data (24×24 box) of the action's icon. */
  path?: string;
  gridTitle?: string;
  listTitle?: string;
  /** The switch's buttons also name their views, where the two views are different tasks. */
  namedViews?: boolean;
  toolbar?: ReactNode;
}

const textOf = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

function sectionText(section: SectionLike): string {
  if (section && typeof section === 'object') return textOf(section.section);
  return textOf(section);
}

function termText(term: Named): string {
  if (term && typeof term === 'object') return textOf(term.name);
  return textOf(term);
}

function GridIcon() {
  return (
    <svg viewBox="0 0 24 24" aria-hidden className={styles.icon}>
      <path d="M4 4h7v7H4zM13 4h7v7h-7zM4 13h7v7H4zM13 13h7v7h-7z" />
    </svg>
  );
}

function ListIcon() {
  return (
    <svg viewBox="0 0 24 24" aria-hidden className={styles.icon}>
      <path d="M4 5h16v3H4zM4 10.5h16v3H4zM4 16h16v3H4z" />
    </svg>
  );
}

export function Header({
  title,
  clxName,
  classSection,
  term,
  loading = false,
  isOnline = true,
  view,
  setView,
  onClick,
  disabled,
  unavailable,
  buttonTitle,
  buttonText,
  path,
  gridTitle = 'Grid view',
  listTitle = 'List view',
  namedViews = false,
  toolbar,
}: HeaderProps) {
  const busy = disabled ?? loading;
  const className = textOf(clxName);
  const section = sectionText(classSection);
  const termName = termText(term);
  const classChip = [className, section ? `Section ${section}` : ''].filter(Boolean).join(' ');
  // A page that names itself elsewhere passes no title: no empty heading line then, and the
  // offline badge leads the tools instead.
  const titled = !(title === null || title === undefined || title === false || title === '');
  const offline = !isOnline ? <span className={styles.offline}>Offline</span> : null;
  return (
    <header className={styles.header}>
      {titled ? (
        <div className={styles.titleRow}>
          <h1 className={styles.title}>{title}</h1>
          {offline}
        </div>
      ) : null}
      <div className={styles.tools}>
        {titled ? null : offline}
        {toolbar ? (
          <div className={styles.toolbar}>{toolbar}</div>
        ) : (
          <div className={styles.chips}>
            {classChip ? <span className={styles.chip}>{classChip}</span> : null}
            {termName ? <span className={styles.chip}>{termName}</span> : null}
          </div>
        )}
        {view && setView ? (
          <div
            className={namedViews ? `${styles.switch} ${styles.named}` : styles.switch}
            role="group"
            aria-label="View"
          >
            <button
              type="button"
              className={
                view === 'grid' ? `${styles.switchButton} ${styles.on}` : styles.switchButton
              }
              title={gridTitle}
              aria-label={gridTitle}
              aria-pressed={view === 'grid'}
              onClick={() => setView('grid')}
            >
              <GridIcon />
              {namedViews ? <span>{gridTitle}</span> : null}
            </button>
            <button
              type="button"
              className={
                view === 'list' ? `${styles.switchButton} ${styles.on}` : styles.switchButton
              }
              title={listTitle}
              aria-label={listTitle}
              aria-pressed={view === 'list'}
              onClick={() => setView('list')}
            >
              <ListIcon />
              {namedViews ? <span>{listTitle}</span> : null}
            </button>
          </div>
        ) : null}
        {onClick ? (
          <button
            type="button"
            className={styles.action}
            title={unavailable || buttonTitle}
            disabled={busy || !!unavailable}
            aria-busy={busy}
            onClick={onClick}
          >
            {busy ? (
              <span className={styles.spin} data-testid="header-spinner">
                <Spinner light />
              </span>
            ) : path ? (
              <svg viewBox="0 0 24 24" aria-hidden className={styles.icon}>
                <path d={path} />
              </svg>
            ) : (
              <span aria-hidden>⚡</span>
            )}
            {buttonText ? <span>{buttonText}</span> : null}
          </button>
        ) : null}
      </div>
    </header>
  );
}
