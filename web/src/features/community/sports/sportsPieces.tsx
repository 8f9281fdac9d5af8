// What every sports page shares: status pills, a house with its colour, and the frame that
// says "Loading…", that the meet could not be read, or that it is gone.
import type { ReactNode } from 'react';
import { KitBadge, KitButton, KitPage, confirmAction, type KitBadgeTone } from '@/ui/kit';
import { useSportsMeet } from './SportsMeetProvider';
import { labelOf, statusTone, type SportsAthlete, type SportsHouse } from './sportsModel';
import styles from './sports.module.css';

const TONE: Record<ReturnType<typeof statusTone>, KitBadgeTone> = {
  live: 'info',
  done: 'ok',
  danger: 'bad',
  muted: 'muted',
};

export function StatusPill({
  status,
  labels,
}: {
  status: string;
  labels: readonly (readonly [string, string])[];
}) {
  return <KitBadge tone={TONE[statusTone(status)]}>{labelOf(labels, status)}</KitBadge>;
}

export function HouseTag({ house, fallback }: { house: SportsHouse | null; fallback?: string }) {
  if (!house) return <span className={styles.muted}>{fallback || 'Guest'}</span>;
  return (
    <span className={styles.house}>
      <span className={styles.swatch} style={{ background: house.color }} aria-hidden="true" />
      {house.name}
    </span>
  );
}

export const CONNECTION_NEEDED =
  "Couldn't load this meet. Interhouse Sports needs an internet connection.";

/** A meet page: its states before the meet is known, then its title, the meet's name and the page. */
export function MeetPage({
  title,
  hint,
  actions,
  children,
}: {
  title: string;
  hint?: string;
  actions?: ReactNode;
  children: ReactNode;
}) {
  const { meet, loading, error } = useSportsMeet();
  // Until the meet is known its state line keeps the page's margins, off the side bar's edge.
  if (loading) return <p className={`${styles.state} ${styles.muted}`}>Loading…</p>;
  if (!meet && error)
    return (
      <p className={styles.state} role="alert">
        {CONNECTION_NEEDED}
      </p>
    );
  if (!meet)
    return (
      <p className={styles.state}>
        This meet doesn&apos;t exist any more, or you can&apos;t open it.
      </p>
    );
  return (
    <KitPage title={title} hint={hint ?? meet.name} actions={actions}>
      <div className={styles.stack}>{children}</div>
    </KitPage>
  );
}

/** Pages that change the meet: others read why they cannot. */
export function OperatorsOnly({ what, children }: { what: string; children: ReactNode }) {
  const { access } = useSportsMeet();
  if (access.canOperate) return <>{children}</>;
  return (
    <p className={styles.muted}>
      Only the admin or a sports official can {what}. Ask your admin to make you an official.
    </p>
  );
}

/** A yes/no question with its consequences, answered before a removal. */
export const confirmRemoval = (question: string, consequence: string, label = 'Delete') =>
  confirmAction(`${question} ${consequence}`, { confirmLabel: label });

/** Bib, name and house of the athlete of a row: the first columns of every entry table. */
export function athleteColumns<R>(athleteOf: (row: R) => SportsAthlete) {
  return [
    { head: 'Bib', cell: (r: R) => `#${athleteOf(r).bibNumber}` },
    { head: 'Athlete', cell: (r: R) => athleteOf(r).name },
    {
      head: 'House',
      cell: (r: R) => (
        <HouseTag house={athleteOf(r).house} fallback={athleteOf(r).guestSchool ?? undefined} />
      ),
    },
  ];
}

/** Saving a draft kept on the page, and undoing it while it differs from the server's. */
export function DraftActions({
  label,
  changed,
  disabled,
  onSave,
  onUndo,
}: {
  label: ReactNode;
  changed: boolean;
  disabled: boolean;
  onSave: () => void;
  onUndo: () => void;
}) {
  return (
    <div className={styles.row}>
      <KitButton disabled={!changed || disabled} onClick={onSave}>
        {label}
      </KitButton>
      {changed ? (
        <KitButton kind="ghost" onClick={onUndo}>
          Undo
        </KitButton>
      ) : null}
    </div>
  );
}
