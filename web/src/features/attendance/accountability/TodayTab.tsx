// Today's lessons and duties: the tiles, and the tables filtered to what needs a look.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import type { Timers } from '@/sync/timers';
import { STAFF_ACCOUNTABILITY_TODAY } from '../api/oversightDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitBadge, KitSelect, KitTable, type KitColumn } from '@/ui/kit';
import { CHECK_IN_METHOD_LABELS, labelOf, STATUS_TONES, statusText } from '../oversight/labels';
import { usePolling } from '../oversight/usePolling';
import { Tiles } from '../oversight/Tiles';
import styles from '../oversight/Oversight.module.css';
import type { Duty, Lesson } from './accountabilityTypes';
import { dutyNeedsAttention, lessonLabel, lessonNeedsAttention, personName } from './lessonText';
import { ProofBadges } from './ProofBadges';

type Filter = 'attention' | 'all';

function StatusBadge({ status, late }: { status: string; late: boolean | null }) {
  return (
    <KitBadge tone={STATUS_TONES[status] ?? 'muted'}>
      {statusText(status) + (late ? ' · late' : '')}
    </KitBadge>
  );
}

function lessonColumns(unconfirmedToday: boolean): KitColumn<Lesson>[] {
  return [
    { head: 'Time', cell: (l) => `${l.timeStart ?? ''} P${l.period ?? ''}` },
    { head: 'Teacher', cell: (l) => personName(l.teacher) },
    { head: 'Lesson', cell: lessonLabel },
    { head: 'Status', cell: (l) => <StatusBadge status={l.status ?? ''} late={l.late} /> },
    { head: 'Proof', cell: (l) => <ProofBadges lesson={l} unconfirmedToday={unconfirmedToday} /> },
  ];
}

/** The texts of a duty's free-form evidence list; anything else in it is not shown. */
const textsOf = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string' && !!v) : [];

const DUTY_COLUMNS: KitColumn<Duty>[] = [
  {
    head: 'Time',
    cell: (d) => (d.endTime ? `${d.startTime ?? ''}–${d.endTime}` : (d.startTime ?? '')),
  },
  { head: 'Staff', cell: (d) => personName(d.staff) },
  { head: 'Duty', cell: (d) => (d.location ? `${d.title ?? ''} · ${d.location}` : d.title) },
  {
    head: 'Status',
    cell: (d) => (
      <span className={styles.badges}>
        <StatusBadge status={d.status ?? ''} late={d.late === true} />
        {d.review?.verdict ? (
          d.review.verdict === 'VERIFIED' ? (
            <KitBadge tone="ok">Confirmed</KitBadge>
          ) : (
            <KitBadge tone="bad">Disputed</KitBadge>
          )
        ) : null}
      </span>
    ),
  },
  {
    head: 'Proof',
    cell: (d) => (
      <span className={styles.badges}>
        {textsOf(d.startEvidence?.methods).map((m) => (
          <KitBadge key={m} tone={m === 'SELF' ? 'warn' : 'ok'}>
            {labelOf(CHECK_IN_METHOD_LABELS, m)}
          </KitBadge>
        ))}
        {textsOf((d.evidencePhotos ?? []).map((p) => p?.url)).map((url) => (
          // The host opens outside links in the desktop's browser.
          <a key={url} href={url} target="_blank" rel="noreferrer">
            <img className={styles.thumb} src={url} alt="Duty evidence" />
          </a>
        ))}
      </span>
    ),
  },
];

export function TodayTab({ timers }: { timers?: Timers }) {
  const [filter, setFilter] = useState<Filter>('attention');
  const online = useIsOnline();
  const read = useQuery(STAFF_ACCOUNTABILITY_TODAY, {
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
  });
  usePolling(() => read.refetch(), online, timers);
  const today = read.data?.staffAccountabilityToday;
  if (read.error && !today)
    return (
      <p className={styles.error} role="alert">
        {read.error.message}
      </p>
    );
  if (!today) return <p className={styles.note}>Loading…</p>;
  if (!today.day) return <p className={styles.note}>No lessons at the weekend.</p>;
  const s = today.summary;
  const all = filter === 'all';
  const lessons = all ? today.lessons : today.lessons.filter(lessonNeedsAttention);
  const duties = all ? today.duties : today.duties.filter(dutyNeedsAttention);
  return (
    <div className={styles.stack}>
      <p className={styles.note}>Updates every minute.</p>
      <Tiles
        tiles={[
          {
            figure: `${s.present}/${s.lessons - s.upcoming - s.excused}`,
            caption: 'lessons taken so far',
          },
          { figure: s.missed, caption: 'missed', bad: s.missed > 0 },
          { figure: s.disputed, caption: 'disputed by a class rep', bad: s.disputed > 0 },
          { figure: s.late, caption: 'late' },
          {
            figure: `${s.dutiesDone}/${s.duties}`,
            caption: `duties done${s.dutiesMissed ? ` · ${s.dutiesMissed} missed` : ''}`,
          },
        ]}
      />
      <div className={styles.filter}>
        <KitSelect
          aria-label="Show"
          value={filter}
          onChange={(e) => setFilter(e.target.value as Filter)}
          options={[
            ['attention', 'Needs attention'],
            ['all', 'Everything'],
          ]}
        />
      </div>
      <KitTable
        columns={lessonColumns(s.unconfirmed > 0)}
        rows={lessons}
        empty={all ? 'No lessons today.' : 'Nothing needs attention right now.'}
      />
      {duties.length ? (
        <>
          <h2 className={styles.cardHead}>Duties</h2>
          <KitTable columns={DUTY_COLUMNS} rows={duties} />
        </>
      ) : null}
    </div>
  );
}
