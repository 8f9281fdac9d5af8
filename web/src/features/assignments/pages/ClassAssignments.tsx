// The class pages' assignments tab: the assignments of one class section due on a chosen day,
// as cards or a table, fetched from the server when this computer holds none for the day.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { GET_CLASS_ASSIGNMENTS } from '../api/assignmentDocuments';
import { useTeacherClass } from '@/ui/classArea/useTeacherClass';
import { queryOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, KitInput, KitSelect } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { Header, type ListView } from '@/ui/listPage/Header';
import { StatusBadge } from '../components/AssignmentCard';
import { Counter } from '../components/SubmissionsDialog';
import { localRecordOf, normalisedTime } from '../model/assignmentForm';
import {
  assignmentTypeLabel,
  classDueLabel,
  isOverdue,
  OPENS_TITLE,
  opensLabel,
  sameStatus,
  typeIcon,
} from '../model/assignmentLabels';
import { chosenDay, DAY_CHOICES, dayBounds, dayText, type DayChoice } from '../model/classDay';
import { AssignmentDetail } from './AssignmentDetail';
import styles from './ClassAssignments.module.css';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

const PAGE = 15;

function shownRow(a: Loose): Loose {
  const cls = a.class?.class?.name;
  return {
    ...a,
    dueDate: normalisedTime(a.dueDate),
    assignmentType: a.assignmentType ?? a.type,
    class: a.class
      ? { ...a.class, displayName: cls ? [cls, a.class.section].filter(Boolean).join(' ') : '' }
      : a.class,
  };
}

export function ClassAssignments({ now = Date.now }: { now?: () => number }) {
  const client = useApolloClient();
  const cls = useTeacherClass();
  const sectionId = cls.classSectionId;
  const [choice, setChoice] = useState<DayChoice>('today');
  const [picked, setPicked] = useState('');
  const [subject, setSubject] = useState('');
  const [view, setView] = useState<ListView>('grid');
  const [fetching, setFetching] = useState(false);
  const [open, setOpen] = useState<string | null>(null);
  const at = now();
  const day = chosenDay(choice, picked, at);
  const { start, end } = dayBounds(day);

  const list = useLoadFromDB<Loose>({
    store: 'assignments_with_details',
    filters: {
      classId: sectionId ?? '',
      dueDate: { gte: start, lt: end },
      ...(subject ? { subjectId: subject } : {}),
    },
    orderBy: 'due_date ASC',
    pageSize: PAGE,
    enabled: !!sectionId,
  });
  useEffect(() => {
    if (list.error) console.error('[AssignmentViewer] applyFromDB failed:', list.error);
  }, [list.error]);
  const rows = useMemo(
    () => (list.error ? [] : list.items.map(shownRow)),
    [list.items, list.error],
  );

  const running = useRef(false);
  const fetchDay = useCallback(async () => {
    if (!sectionId || !cls.isOnline || running.current) return;
    running.current = true;
    setFetching(true);
    try {
      const data = await queryOrThrow(client, GET_CLASS_ASSIGNMENTS, {
        input: {
          class: sectionId,
          subject: subject || null,
          dueDate: start,
          limit: 200,
          page: 1,
        },
      });
      for (const item of data.classAssignments?.items ?? [])
        await keepServerCopy('assignments', localRecordOf(item));
    } catch (err) {
      console.error('[AssignmentViewer] fetchClassAssignments error:', err);
    } finally {
      running.current = false;
      setFetching(false);
    }
    await list.reload();
  }, [client, sectionId, subject, start, cls.isOnline, list]);

  // An empty day is fetched once: decided on a read of this day's arguments having settled
  // (counted reads), never on the loading flag, which may show a read's start and end as one.
  const dayKey = `${sectionId}|${start}|${subject}`;
  const asked = useRef<{ key: string; reads: number; fetched: boolean }>({
    key: '',
    reads: 0,
    fetched: false,
  });
  if (asked.current.key !== dayKey)
    asked.current = { key: dayKey, reads: list.settledReads, fetched: false };
  useEffect(() => {
    const mark = asked.current;
    if (mark.fetched || !cls.isOnline || !sectionId) return;
    if (list.settledReads <= mark.reads || list.items.length > 0) return;
    mark.fetched = true;
    void fetchDay();
  }, [list.settledReads, list.items.length, cls.isOnline, sectionId, fetchDay]);

  const subjects = useMemo(
    () =>
      [...cls.subjects]
        .map((s) => [String(s.id), String(s.name ?? s.id)] as const)
        .sort((x, y) => x[1].localeCompare(y[1])),
    [cls.subjects],
  );

  if (open) return <AssignmentDetail readOnly assignmentId={open} onBack={() => setOpen(null)} />;

  const counts = {
    published: rows.filter((a) => sameStatus(a.status, 'PUBLISHED')).length,
    graded: rows.filter((a) => a.isGraded === true || a.isGraded === 1).length,
    overdue: rows.filter((a) => a.isOverdue === true || a.isOverdue === 1).length,
  };
  const overdueRow = (a: Loose) => a.isOverdue === true || a.isOverdue === 1 || isOverdue(a, at);
  const emptyHint = subject
    ? 'Try clearing the subject filter, or fetch from the server.'
    : cls.isOnline
      ? 'Fetch from the server to get the latest.'
      : 'Connect to the internet to fetch.';

  return (
    <section className={styles.page}>
      <Header
        title="Assignments"
        clxName={(cls.classSection?.class as Loose)?.name as string}
        classSection={cls.classSection as Loose}
        term={cls.term}
        isOnline={cls.isOnline}
        view={view}
        setView={setView}
        onClick={() => void fetchDay()}
        disabled={!cls.isOnline || fetching}
        buttonTitle={cls.isOnline ? 'Fetch latest from server' : 'Offline — cannot fetch'}
        buttonText={fetching ? 'Fetching…' : 'Refresh'}
      />
      <div className={styles.controls}>
        <div className={styles.days} role="group" aria-label="Day">
          {DAY_CHOICES.map(([key, label]) => (
            <KitButton
              key={key}
              kind={choice === key ? 'primary' : 'ghost'}
              aria-pressed={choice === key}
              onClick={() => setChoice(key)}
            >
              {label}
            </KitButton>
          ))}
          {choice === 'pick' ? (
            <KitInput
              type="date"
              aria-label="Date"
              value={picked}
              onChange={(e) => setPicked(e.target.value)}
            />
          ) : null}
          <strong className={styles.dayText}>{dayText(day)}</strong>
        </div>
        {subjects.length ? (
          <KitSelect
            aria-label="Subject"
            value={subject}
            options={[['', 'All subjects'], ...subjects]}
            onChange={(e) => setSubject(e.target.value)}
          />
        ) : null}
      </div>
      <div className={styles.counters}>
        <Counter label="Total" value={rows.length} />
        <Counter label="Published" value={counts.published} />
        <Counter label="Graded" value={counts.graded} />
        <Counter label="Overdue" value={counts.overdue} />
      </div>
      {!list.firstReadDone ? (
        <p className={styles.note}>Loading assignments…</p>
      ) : rows.length === 0 ? (
        <div className={styles.empty}>
          <p className={styles.emptyIcon}>📭</p>
          <p>No assignments for {dayText(day)}</p>
          <p className={styles.note}>{emptyHint}</p>
          {cls.isOnline ? (
            <KitButton disabled={fetching} onClick={() => void fetchDay()}>
              {fetching ? 'Fetching…' : '↻ Fetch from server'}
            </KitButton>
          ) : null}
        </div>
      ) : view === 'grid' ? (
        <ul className={styles.cards}>
          {rows.map((a) => {
            const opens = opensLabel(a.opensAt, at);
            return (
              <li key={String(a.id)} aria-label={a.title}>
                <button type="button" className={styles.card} onClick={() => setOpen(String(a.id))}>
                  <span className={styles.cardHead}>
                    <span aria-hidden>{typeIcon(a.assignmentType)}</span>
                    <StatusBadge status={a.status} />
                  </span>
                  <strong>{a.title}</strong>
                  {a.subject?.name ? <span>📚 {a.subject.name}</span> : null}
                  <span className={overdueRow(a) ? styles.red : undefined}>
                    🗓 {classDueLabel(a.dueDate, at)}
                  </span>
                  {opens ? <span title={OPENS_TITLE}>🔒 {opens}</span> : null}
                </button>
              </li>
            );
          })}
        </ul>
      ) : (
        <table className={styles.table}>
          <thead>
            <tr>
              {['Title', 'Type', 'Subject', 'Due Date', 'Points', 'Status', 'Submissions'].map(
                (h) => (
                  <th key={h}>{h}</th>
                ),
              )}
            </tr>
          </thead>
          <tbody>
            {rows.map((a) => {
              const late = overdueRow(a);
              const opens = opensLabel(a.opensAt, at);
              return (
                <tr
                  key={String(a.id)}
                  aria-label={a.title}
                  className={late ? styles.overdue : undefined}
                  tabIndex={0}
                  onClick={() => setOpen(String(a.id))}
                  onKeyDown={(e) => e.key === 'Enter' && setOpen(String(a.id))}
                >
                  <td>
                    {typeIcon(a.assignmentType)} {a.title}
                  </td>
                  <td>{assignmentTypeLabel(a.assignmentType)}</td>
                  <td>{a.subject?.name || '—'}</td>
                  <td className={late ? styles.red : undefined}>
                    {a.dueDate ? formatDate(a.dueDate) : '—'}
                    <div className={styles.sub}>{classDueLabel(a.dueDate, at)}</div>
                    {opens ? <div className={styles.sub}>{opens}</div> : null}
                  </td>
                  <td>{a.totalPoints ?? a.maxScore ?? '—'}</td>
                  <td>
                    <StatusBadge status={a.status} />
                  </td>
                  <td>{a.submissionCount ?? 0}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      {list.hasMore ? (
        <KitButton kind="ghost" onClick={() => void list.loadMore()}>
          Load more
        </KitButton>
      ) : null}
    </section>
  );
}
