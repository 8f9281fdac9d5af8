// "Validate Timetables": the administrator reviews the class timetables teachers submit,
// filters them, approves or disapproves them and applies changed periods.
import { counted } from '@tvh/common/naming/counted';
import { useApolloClient, useQuery } from '@apollo/client';
import { useEffect, useState } from 'react';
import { DB } from '@/db';
import {
  APPLY_TIMETABLE_CONSTRAINT_CHANGES,
  GET_TIMETABLES,
  SET_TIMETABLE_STATUS,
} from '../api/classTimetableDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitField, KitPage, KitSelect, useSchoolId } from '@/ui/kit';
import { useClassNames } from '@/ui/naming/useClassNames';
import { TimetableCard, type CardAction } from './TimetableCard';
import { timetableLabel, type ReviewedTimetable } from './reviewedTimetable';
import styles from './Review.module.css';

type Plain = Record<string, unknown>;

const LIMIT = 20;

interface Notice {
  tone: 'ok' | 'bad';
  heading?: string;
  text: string;
}

export function TimetableValidation() {
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const { classNames } = useClassNames();
  const [status, setStatus] = useState('PENDING');
  const [sync, setSync] = useState('ALL');
  const [page, setPage] = useState(1);
  const [notice, setNotice] = useState<Notice | null>(null);
  const [busy, setBusy] = useState<Record<string, CardAction>>({});
  const [progress, setProgress] = useState<string | null>(null);
  const [baselines, setBaselines] = useState<Plain[]>([]);

  const input = {
    school,
    ...(status !== 'ALL' ? { status } : {}),
    ...(sync !== 'ALL' ? { syncStatus: sync } : {}),
    page,
    limit: LIMIT,
    sortBy: 'updatedAt',
    sortOrder: 'DESC',
  };
  const { data, loading, error, refetch } = useQuery(GET_TIMETABLES, {
    variables: { input },
    fetchPolicy: 'cache-and-network',
  });

  useEffect(() => {
    DB.getPage('timetable_constraints', 500, 0)
      .then((p) => setBaselines(((p as { items?: Plain[] }).items ?? []) as Plain[]))
      .catch(() => undefined);
  }, []);

  const list = (data?.timetables ?? null) as {
    items: ReviewedTimetable[];
    total: number;
    hasMore: boolean;
  } | null;
  const items = list?.items ?? [];
  const total = list?.total ?? 0;
  const count = (s: string) => items.filter((t) => (t.status ?? 'PENDING') === s).length;
  const conflicts = items.filter((t) => t.syncStatus === 'CONFLICT').length;
  const pending = items.filter((t) => (t.status ?? 'PENDING') === 'PENDING');
  const labelOf = (t: ReviewedTimetable) => timetableLabel(t, classNames);

  const mark = (id: string, action: CardAction | null) =>
    setBusy((b) => {
      const next = { ...b };
      if (action) next[id] = action;
      else delete next[id];
      return next;
    });

  const sendStatus = async (t: ReviewedTimetable, next: 'APPROVED' | 'DISAPPROVED' | 'PENDING') => {
    const answer = await mutateOrThrow(client, SET_TIMETABLE_STATUS, {
      id: t.id,
      status: next,
    });
    return answer.setTimetableStatus.conflicts?.length ?? 0;
  };

  const changeStatus = async (
    t: ReviewedTimetable,
    next: 'APPROVED' | 'DISAPPROVED' | 'PENDING',
  ) => {
    const label = labelOf(t);
    mark(t.id, next === 'APPROVED' ? 'approve' : next === 'DISAPPROVED' ? 'disapprove' : 'reset');
    try {
      const clashes = await sendStatus(t, next);
      if (clashes > 0) {
        setNotice({
          tone: 'bad',
          heading: 'Conflicts',
          text: `${label} timetable can't be approved yet: ${clashes} lesson(s) book a teacher who is already taking another class at that time. Resolve them in the conflict queue, or ask the class teacher to change those lessons.`,
        });
        return false;
      }
      setNotice({
        tone: 'ok',
        text:
          next === 'APPROVED'
            ? `${label} timetable approved. The lessons are now on each teacher's schedule.`
            : `${label} timetable ${next.toLowerCase()}.`,
      });
      return true;
    } catch (err) {
      setNotice({
        tone: 'bad',
        heading: 'Error',
        text: (err as Error)?.message || 'Could not update timetable. Try again.',
      });
      return false;
    } finally {
      mark(t.id, null);
      void refetch().catch(() => undefined);
    }
  };

  const applyChanges = async (t: ReviewedTimetable) => {
    mark(t.id, 'apply');
    try {
      const answer = await mutateOrThrow(client, APPLY_TIMETABLE_CONSTRAINT_CHANGES, { id: t.id });
      const n = answer.applyTimetableConstraintChanges.conflicts?.length ?? 0;
      setNotice(
        n > 0
          ? {
              tone: 'bad',
              heading: 'Conflicts',
              text: `The school's periods were applied, but ${n} lesson(s) now clash with other class timetables, so this timetable is back to pending.`,
            }
          : { tone: 'ok', text: "This timetable now follows the school's periods." },
      );
    } catch (err) {
      setNotice({
        tone: 'bad',
        heading: 'Error',
        text: (err as Error)?.message || 'Could not apply the changes. Try again.',
      });
    } finally {
      mark(t.id, null);
      void refetch().catch(() => undefined);
    }
  };

  const approveAll = async () => {
    const queue = [...pending];
    let approved = 0;
    let blocked = 0;
    let failed = 0;
    setNotice(null);
    setProgress(`Approving ${queue.length} timetables…`);
    for (const [i, t] of queue.entries()) {
      setProgress(`Approving ${i + 1} of ${queue.length}: ${labelOf(t)}…`);
      try {
        if ((await sendStatus(t, 'APPROVED')) > 0) blocked += 1;
        else approved += 1;
      } catch {
        failed += 1;
      }
    }
    setProgress(null);
    await refetch().catch(() => undefined);
    const text = `${approved} approved${blocked ? `, ${blocked} blocked by teacher clashes` : ''}${failed ? `, ${failed} failed` : ''}.`;
    setNotice(
      blocked || failed
        ? { tone: 'bad', heading: "Some timetables weren't approved", text }
        : { tone: 'ok', text },
    );
  };

  const baselineOf = (t: ReviewedTimetable) => {
    const id = t.pendingConstraintChanges?.constraint ?? t.basedOn?.id ?? null;
    const found = baselines.find((b) => b.id === id);
    return found ? (found.constraints ?? null) : null;
  };

  const pages = Math.ceil(total / LIMIT);

  return (
    <KitPage
      title="Timetable Review"
      hint="Review, compare, and approve class timetables submitted by teachers."
      actions={
        <>
          <KitButton kind="ghost" onClick={() => void refetch().catch(() => undefined)}>
            Refresh
          </KitButton>
          {pending.length > 0 ? (
            <KitButton disabled={!!progress} onClick={() => void approveAll()}>
              Approve all pending ({pending.length})
            </KitButton>
          ) : null}
        </>
      }
    >
      <div className={styles.page}>
        <div className={styles.filters}>
          <KitField label="Status">
            <KitSelect
              aria-label="Status"
              value={status}
              onChange={(e) => {
                setStatus(e.target.value);
                setPage(1);
              }}
              options={[
                ['ALL', 'All timetables'],
                ['PENDING', 'Pending review'],
                ['APPROVED', 'Approved'],
                ['DISAPPROVED', 'Disapproved'],
              ]}
            />
          </KitField>
          <KitField label="Sync state">
            <KitSelect
              aria-label="Sync state"
              value={sync}
              onChange={(e) => {
                setSync(e.target.value);
                setPage(1);
              }}
              options={[
                ['ALL', 'Any sync state'],
                ['ADMIN_UPDATED', 'Period changes waiting'],
                ['CONFLICT', 'Conflicts'],
                ['SYNCED', 'Synced'],
              ]}
            />
          </KitField>
        </div>
        <div className={styles.figures}>
          {[
            ['Total', total],
            ['Pending', count('PENDING')],
            ['Approved', count('APPROVED')],
            ['Disapproved', count('DISAPPROVED')],
            ...(conflicts > 0 ? [['Conflicts', conflicts] as const] : []),
          ].map(([name, value]) => (
            <div key={name} className={styles.figure}>
              <span>{name}</span>
              <strong>{value}</strong>
            </div>
          ))}
        </div>
        <p className={styles.muted}>
          {loading && !list ? 'Loading…' : `${items.length} of ${counted(total, 'timetable')}`}
        </p>
        <p className={styles.muted}>
          Timetables marked &apos;Pending&apos; have been submitted by class teachers for review.
          &apos;Show changes&apos; appears on a card when the school&apos;s periods have changed
          since that timetable was built, and lists exactly what differs. &apos;Conflict&apos; means
          a lesson books a teacher or facility another class already has.
        </p>
        {progress ? <p className={styles.muted}>{progress}</p> : null}
        {notice ? (
          <div
            role={notice.tone === 'bad' ? 'alert' : 'status'}
            className={notice.tone === 'bad' ? styles.alert : styles.success}
          >
            {notice.heading ? <strong>{notice.heading}</strong> : null}
            {notice.text}
          </div>
        ) : null}
        {error && !list ? (
          <div className={styles.alert}>
            Failed to load timetables: {error.message}{' '}
            <KitButton kind="ghost" onClick={() => void refetch().catch(() => undefined)}>
              Retry
            </KitButton>
          </div>
        ) : null}
        {list && items.length === 0 ? (
          <div>
            <strong>No timetables found</strong>
            <p className={styles.muted}>
              {status === 'PENDING'
                ? 'No timetables are waiting for review. Check back after teachers submit their schedules.'
                : 'No timetables match the current filters.'}
            </p>
          </div>
        ) : null}
        {items.map((t) => (
          <TimetableCard
            key={t.id}
            timetable={t}
            label={labelOf(t)}
            baseline={baselineOf(t)}
            busy={busy[t.id] ?? null}
            onStatus={(next) => changeStatus(t, next)}
            onApply={() => applyChanges(t)}
            onRefetch={() => void refetch().catch(() => undefined)}
          />
        ))}
        {total > LIMIT ? (
          <div className={styles.paging}>
            <KitButton kind="ghost" disabled={page <= 1} onClick={() => setPage((p) => p - 1)}>
              Previous
            </KitButton>
            <span>
              Page {page} of {pages}
            </span>
            <KitButton kind="ghost" disabled={!list?.hasMore} onClick={() => setPage((p) => p + 1)}>
              Next
            </KitButton>
          </div>
        ) : null}
      </div>
    </KitPage>
  );
}
