// One class timetable in the review list: its state, the actions on it and, opened, its week,
// its clashes and the school's changed periods beside it.
import { counted } from '@tvh/common/naming/counted';
import { useState } from 'react';
import { KitBadge, KitButton, KitTextArea } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { ConflictGroups } from './ConflictGroups';
import { ReviewWeek } from './ReviewWeek';
import { useAvailabilityConflicts } from './useAvailabilityConflicts';
import { statusLabel, syncLabel, type ReviewedTimetable } from './reviewedTimetable';
import styles from './Review.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

export type CardAction = 'approve' | 'disapprove' | 'reset' | 'apply';

const BUSY: Record<CardAction, string> = {
  approve: 'Approving…',
  disapprove: 'Disapproving…',
  reset: 'Resetting…',
  apply: 'Applying…',
};

const updatedText = (iso: string | null | undefined) => formatDate(iso);

function TimetableClashes({
  timetableId,
  onResolved,
}: {
  timetableId: string;
  onResolved: () => void;
}) {
  const c = useAvailabilityConflicts();
  const [failure, setFailure] = useState<string | null>(null);
  if (c.loading && c.queue.length === 0)
    return <p className={styles.muted}>Loading the clashes…</p>;
  const mine = c.queue
    .map((r) => ({
      ...r,
      conflictSlots: r.conflictSlots.filter(
        (s) =>
          s.existing.sourceTimetable?.id === timetableId ||
          s.incoming.sourceTimetable?.id === timetableId,
      ),
    }))
    .filter((r) => r.conflictSlots.length > 0);
  return (
    <>
      {failure ? <p className={styles.alert}>{failure}</p> : null}
      <ConflictGroups
        records={mine}
        queue={c.queue}
        resolvingKey={c.resolvingKey}
        keyOf={c.keyOf}
        titleOf={(name) => `${name} is booked twice`}
        onResolve={(args) => {
          setFailure(null);
          void c.resolve(args).then((r) => {
            if (r.ok) onResolved();
            else setFailure(r.message);
          });
        }}
      />
    </>
  );
}

export function TimetableCard({
  timetable: t,
  label,
  baseline,
  busy,
  onStatus,
  onApply,
  onRefetch,
}: {
  timetable: ReviewedTimetable;
  label: string;
  /** The school's current periods this timetable is compared with, when on this computer. */
  baseline: unknown | null;
  busy: CardAction | null;
  onStatus: (status: 'APPROVED' | 'DISAPPROVED' | 'PENDING') => Promise<boolean>;
  onApply: () => Promise<void>;
  onRefetch: () => void;
}) {
  const [open, setOpen] = useState(false);
  const [showChanges, setShowChanges] = useState(false);
  const [comment, setComment] = useState<null | 'APPROVED' | 'DISAPPROVED' | 'NOTE'>(null);
  const [note, setNote] = useState('');
  const changes = t.pendingConstraintChanges?.hasChanges
    ? (t.pendingConstraintChanges.changes ?? [])
    : [];
  const category = t.basedOn?.category ?? t.pendingConstraintChanges?.category ?? null;
  const teacher = t.class?.classTeacher;

  const confirm = async () => {
    if (comment !== 'APPROVED' && comment !== 'DISAPPROVED') return;
    if (await onStatus(comment)) {
      setComment(null);
      setNote('');
    }
  };

  const ownMarks = new Map<string, string>();
  const baseMarks = new Map<string, string>();
  for (const c of changes) {
    const kind = c.kind === 'PERIOD_ADDED' || c.kind === 'DAY_ADDED' ? 'New' : 'Changed';
    if (c.previousPeriod !== null && c.previousPeriod !== undefined)
      ownMarks.set(`${c.day}-${c.previousPeriod}`, kind);
    if (c.period !== null && c.period !== undefined) baseMarks.set(`${c.day}-${c.period}`, kind);
  }

  return (
    <article className={styles.card} aria-label={label}>
      <div className={styles.cardHead}>
        <div>
          <h2>{label}</h2>
          <p className={styles.muted}>
            Class teacher: {teacher ? displayName({ ...teacher }) : '—'}
          </p>
          <p className={styles.muted}>
            Based on: {titleCase(category ?? 'School')} constraints · v{t.basedOn?.version ?? 1}
          </p>
        </div>
        <div className={styles.pills}>
          {busy ? <span className={styles.muted}>{BUSY[busy] ?? 'Saving…'}</span> : null}
          <KitBadge
            tone={t.status === 'APPROVED' ? 'ok' : t.status === 'DISAPPROVED' ? 'bad' : 'warn'}
          >
            {statusLabel(t.status)}
          </KitBadge>
          <KitBadge
            tone={
              t.syncStatus === 'CONFLICT'
                ? 'bad'
                : t.syncStatus === 'ADMIN_UPDATED'
                  ? 'warn'
                  : 'muted'
            }
          >
            {syncLabel(t.syncStatus)}
          </KitBadge>
          <span className={styles.muted}>Updated {updatedText(t.updatedAt)}</span>
        </div>
      </div>
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={() => setOpen((o) => !o)}>
          {open ? 'Hide timetable' : 'View timetable'}
        </KitButton>
        {changes.length > 0 ? (
          <KitButton
            kind="ghost"
            onClick={() => {
              setShowChanges((s) => !s);
              setOpen(true);
            }}
          >
            {showChanges ? 'Hide changes' : `Show changes (${changes.length})`}
          </KitButton>
        ) : null}
        <KitButton kind="ghost" onClick={() => setComment('NOTE')}>
          Add comment
        </KitButton>
        {t.status !== 'APPROVED' ? (
          <KitButton disabled={!!busy} onClick={() => setComment('APPROVED')}>
            Approve
          </KitButton>
        ) : null}
        {t.status !== 'DISAPPROVED' ? (
          <KitButton kind="danger" disabled={!!busy} onClick={() => setComment('DISAPPROVED')}>
            Disapprove
          </KitButton>
        ) : null}
        {t.status === 'APPROVED' || t.status === 'DISAPPROVED' ? (
          <KitButton kind="ghost" busy={!!busy} onClick={() => void onStatus('PENDING')}>
            Reset to pending
          </KitButton>
        ) : null}
      </div>
      {comment ? (
        <div className={styles.comment}>
          <label className={styles.muted} htmlFor={`comment-${t.id}`}>
            {comment === 'NOTE'
              ? 'Comment (optional)'
              : `Comment for ${comment === 'APPROVED' ? 'approval' : 'disapproval'} (optional)`}
          </label>
          <KitTextArea
            id={`comment-${t.id}`}
            placeholder="Leave a note for the class teacher…"
            value={note}
            onChange={(e) => setNote(e.target.value)}
          />
          <div className={styles.actions}>
            {comment !== 'NOTE' ? (
              <KitButton busy={!!busy} onClick={() => void confirm()}>
                {comment === 'APPROVED' ? 'Confirm approval' : 'Confirm disapproval'}
              </KitButton>
            ) : null}
            <KitButton kind="ghost" onClick={() => setComment(null)}>
              Cancel
            </KitButton>
          </div>
        </div>
      ) : null}
      {open ? (
        <>
          {t.syncStatus === 'CONFLICT' ? (
            <>
              <p className={styles.alert}>
                A teacher on this timetable is booked by another class at the same time. Choose
                which class keeps the teacher; the other class teacher is told to pick someone else.
              </p>
              <TimetableClashes timetableId={t.id} onResolved={onRefetch} />
            </>
          ) : null}
          {(t.facilityBookingChanges ?? []).length > 0 ? (
            <div>
              <strong>Facility booking changes</strong>
              <ul className={styles.reasons}>
                {(t.facilityBookingChanges ?? []).map((f) => (
                  <li key={f.id}>
                    {titleCase(f.facility?.name || 'Unknown facility')}:{' '}
                    {counted(f.fixedBookings?.length ?? 0, 'booking')} modified
                  </li>
                ))}
              </ul>
            </div>
          ) : null}
          {(t.teacherScheduleChanges ?? []).length > 0 ? (
            <div>
              <strong>Teacher schedule changes</strong>
              <ul className={styles.reasons}>
                {(t.teacherScheduleChanges ?? []).map((s) => (
                  <li key={s.id}>
                    {s.teacher ? displayName({ ...s.teacher }) : 'Unknown teacher'}:{' '}
                    {counted(s.fixedSchedules?.length ?? 0, 'schedule')} modified
                  </li>
                ))}
              </ul>
            </div>
          ) : null}
          {showChanges && changes.length > 0 ? (
            <>
              <p>
                The school&apos;s periods{category ? ` (${titleCase(category)})` : ''} have changed
                since this timetable was built
              </p>
              <ul className={styles.reasons}>
                {changes.map((c, i) => (
                  <li key={i}>
                    {titleCase(c.day)}: {c.message}
                  </li>
                ))}
              </ul>
              <div>
                <KitButton busy={!!busy} onClick={() => void onApply()}>
                  {busy === 'apply' ? 'Applying…' : 'Apply to this timetable'}
                </KitButton>
              </div>
              <div className={styles.compare}>
                <div>
                  <strong>This timetable (v{t.version ?? 1})</strong>
                  <ReviewWeek week={t.constraints} marks={ownMarks} />
                </div>
                <div>
                  <strong>The school&apos;s periods</strong>
                  {baseline ? (
                    <ReviewWeek week={baseline} marks={baseMarks} />
                  ) : (
                    <p className={styles.muted}>
                      Not on this computer yet. Sync, then open this again.
                    </p>
                  )}
                </div>
              </div>
            </>
          ) : (
            <ReviewWeek week={t.constraints} />
          )}
        </>
      ) : null}
    </article>
  );
}
