// The administrator's view of every assignment of the school, read from this computer's copy:
// counters, filters, sorting, two small charts, a CSV file, a printable report, and publishing,
// closing and permanent removal.
import { FileDown, Printer, RefreshCw, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { toCsv } from '@/ui/csv/toCsv';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import {
  KitButton,
  KitInput,
  KitModal,
  KitPage,
  KitSelect,
  KitTabs,
  useNotify,
  useSchoolId,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { printHtmlInHiddenFrame, type PrintFrameDeps } from '@/ui/printing';
import { titleCase } from '@tvh/common/naming/textCase';
import { counted } from '@tvh/common/naming/counted';
import { useAppSelector } from '@/ui/store/hooks';
import { useMoveAssignment, useRemoveAssignmentForGood } from '../api/adminAssignments';
import { StatusBadge } from '../components/AssignmentCard';
import { AssignmentSearch, STATUS_CHOICES } from '../components/AssignmentSearch';
import { Counter, SubmissionsDialog } from '../components/SubmissionsDialog';
import { useOverviewReferences } from '../hooks/useOverviewReferences';
import { useOverviewStats, type CountBy } from '../hooks/useOverviewStats';
import { useStoreSync } from '../hooks/useStoreSync';
import {
  assignmentTypeLabel,
  isOverdue,
  OPENS_TITLE,
  opensLabel,
  sameStatus,
} from '../model/assignmentLabels';
import {
  assignmentsReportHtml,
  classNameOf,
  CSV_COLUMNS,
  csvFileName,
  csvRecord,
  teacherName,
} from '../model/assignmentsExport';
import {
  barPercent,
  DEFAULT_SORT,
  NO_FILTERS,
  orderOf,
  overviewFilter,
  SORT_CHOICES,
  type OverviewFilters,
} from '../model/overviewQuery';
import styles from './AdminAssignments.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

const SEARCH_DELAY_MS = 300;
const REPORT_PRINT_DELAY_MS = 400;
const SYNCED_STORES = ['assignments', 'teachers', 'subjects', 'class_sections', 'classes'];

type Tab = 'list' | 'analytics';

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

/** The counts the row stands for: its own submissions and grade entries when it holds them. */
function withCounts(a: Loose): Loose {
  const submissions = Array.isArray(a.submissions) ? a.submissions : null;
  const entries = Array.isArray(a.gradeEntries) ? a.gradeEntries : null;
  return {
    ...a,
    submissionCount:
      submissions && submissions.length
        ? submissions.filter((s: Loose) => String(s.status ?? '').toLowerCase() !== 'pending')
            .length
        : a.submissionCount,
    gradedCount: entries && entries.length ? entries.length : a.gradedCount,
  };
}

export interface AdminAssignmentsProps {
  now?: () => number;
  printDeps?: PrintFrameDeps;
}

export function AdminAssignments({ now = Date.now, printDeps }: AdminAssignmentsProps) {
  const moving = useMoveAssignment();
  const removal = useRemoveAssignmentForGood();
  const notify = useNotify();
  const isOnline = useIsOnline();
  const schoolId = useSchoolId('admin');
  const schoolName = useAppSelector((s) => (s.school.school as Loose | null)?.name as string);
  const [tab, setTab] = useState<Tab>('list');
  const [filters, setFilters] = useState<OverviewFilters>(NO_FILTERS);
  const [sort, setSort] = useState<string>(DEFAULT_SORT);
  const [typed, setTyped] = useState('');
  const [search, setSearch] = useState('');
  const [busy, setBusy] = useState<string | null>(null);
  const [showing, setShowing] = useState<Loose | null>(null);
  const [removing, setRemoving] = useState<Loose | null>(null);
  const { sync, syncing, syncedTimes } = useStoreSync(SYNCED_STORES, isOnline, 'AdminAssignments');

  useEffect(() => {
    const timer = setTimeout(() => setSearch(typed.trim()), SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [typed]);

  const list = useLoadFromDB<Loose>({
    store: 'assignments_with_details',
    ftsStore: 'assignments',
    searchFields: ['title', 'description'],
    pageSize: 20,
    search,
    orderBy: orderOf(sort),
    filters: overviewFilter(schoolId ?? '', filters),
    enabled: !!schoolId,
    live: true,
  });
  useEffect(() => {
    if (list.error) console.error('[AdminAssignments] loadFromDB failed:', list.error);
  }, [list.error]);

  const version = list.settledReads + syncedTimes;
  const stats = useOverviewStats(schoolId, version, now);
  const refs = useOverviewReferences(syncedTimes);
  const rows = useMemo(() => list.items.map(withCounts), [list.items]);
  const at = now();

  const classLabelOf = (a: Loose) =>
    refs.classes.find((c) => c.id === String(a.classId ?? a.class?.id ?? ''))?.label ||
    classNameOf(a.class) ||
    '—';
  const teacherOf = (a: Loose) => {
    const named = teacherName(a.teacher);
    if (named) return named;
    return teacherName(refs.teachers.find((t) => t.id === a.teacherId) as Loose) || '—';
  };

  const set = (key: keyof OverviewFilters) => (e: { target: { value: string } }) =>
    setFilters((f) => ({ ...f, [key]: e.target.value }));

  const runSync = async () => {
    notify('info', 'Syncing assignments…');
    if (!(await sync())) notify('error', 'Sync failed — showing cached data');
  };

  const move = async (a: Loose, publish: boolean) => {
    if (!isOnline) return;
    setBusy(String(a.id));
    try {
      if (await moving.run(String(a.id), publish)) await list.reload();
    } finally {
      setBusy(null);
    }
  };

  const removeForGood = async (a: Loose) => {
    const id = String(a.id);
    setBusy(id);
    try {
      if (!(await removal.run(id, isOnline))) return;
      setRemoving(null);
      await list.reload();
      notify('success', 'Assignment permanently deleted');
    } finally {
      setBusy(null);
    }
  };

  const saveCsv = () => {
    const records = rows.map((a) => ({ ...csvRecord(a), class: classNameOf(a.class) }));
    void downloadCsv(toCsv(CSV_COLUMNS, records), csvFileName(new Date(now())));
  };

  const printReport = () => {
    const html = assignmentsReportHtml(
      schoolName,
      rows.map((a) => ({
        title: a.title,
        type: a.assignmentType,
        status: a.status,
        subject: a.subject?.name,
        teacher: teacherOf(a) === '—' ? '' : teacherOf(a),
        class: classLabelOf(a) === '—' ? '' : classLabelOf(a),
        due: a.dueDate ? formatDate(a.dueDate) : '',
        points: a.totalPoints,
        submitted: a.submissionCount ?? 0,
        average: a.averageScore != null ? `${a.averageScore}%` : '',
      })),
      new Date(now()),
    );
    printHtmlInHiddenFrame(html, { delayMs: REPORT_PRINT_DELAY_MS, ...printDeps }).catch((err) =>
      notify('error', messageOf(err, 'Failed to print')),
    );
  };

  const teacherLabel = useCallback(
    (id: string | null) => {
      const t = refs.teachers.find((x) => x.id === id) as Loose | undefined;
      return teacherName(t) || id || 'Unknown';
    },
    [refs.teachers],
  );
  const subjectLabel = useCallback(
    (id: string | null) => {
      const s = refs.subjects.find((x) => x.id === id) as Loose | undefined;
      return (s?.name as string) || id || 'Unknown';
    },
    [refs.subjects],
  );

  return (
    <KitPage
      title="Assignment Management"
      actions={
        <>
          <KitButton
            kind="ghost"
            busy={syncing}
            busyLabel="Syncing…"
            disabled={!isOnline}
            onClick={() => void runSync()}
          >
            <RefreshCw size={14} aria-hidden /> ↻ Sync
          </KitButton>
          <KitButton kind="ghost" disabled={rows.length === 0} onClick={saveCsv}>
            <FileDown size={14} aria-hidden /> ↓ CSV
          </KitButton>
          <KitButton kind="ghost" disabled={rows.length === 0} onClick={printReport}>
            <Printer size={14} aria-hidden /> ↓ PDF
          </KitButton>
        </>
      }
    >
      <div className={styles.counters}>
        <Counter label="📋 Total Assignments" value={stats.total} />
        <Counter label="🚀 Published" value={stats.published} />
        <Counter label="✏ Drafts" value={stats.draft} />
        <Counter label="⚠ Overdue" value={stats.overdue} />
        <Counter label="🔒 Closed" value={stats.closed} />
      </div>
      <KitTabs<Tab>
        tabs={[
          ['list', '📋 Assignments'],
          ['analytics', '📊 Analytics'],
        ]}
        value={tab}
        onChange={setTab}
      />
      {tab === 'analytics' ? (
        <div className={styles.charts}>
          <Bars title="Assignments per Teacher" rows={stats.byTeacher} label={teacherLabel} />
          <Bars title="Assignments per Subject" rows={stats.bySubject} label={subjectLabel} />
        </div>
      ) : (
        <>
          <div className={styles.filters}>
            <AssignmentSearch className={styles.search} value={typed} onChange={setTyped} />
            <KitSelect
              aria-label="Status"
              value={filters.status}
              options={STATUS_CHOICES}
              onChange={set('status')}
            />
            <KitSelect
              aria-label="Teacher"
              value={filters.teacher}
              options={[
                ['', 'All teachers'],
                ...refs.teachers.map((t) => [String(t.id), teacherName(t as Loose)] as const),
              ]}
              onChange={set('teacher')}
            />
            <KitSelect
              aria-label="Subject"
              value={filters.subject}
              options={[
                ['', 'All subjects'],
                ...refs.subjects.map((s) => [String(s.id), titleCase(s.name)] as const),
              ]}
              onChange={set('subject')}
            />
            <KitSelect
              aria-label="Term"
              value={filters.term}
              options={[
                ['', 'All terms'],
                ...refs.terms.map((t) => [String(t.id), String(t.name ?? t.id)] as const),
              ]}
              onChange={set('term')}
            />
            <KitSelect
              aria-label="Class"
              value={filters.classId}
              options={[['', 'All classes'], ...refs.classes.map((c) => [c.id, c.label] as const)]}
              onChange={set('classId')}
            />
            <label className={styles.date}>
              Due from
              <KitInput type="date" value={filters.dueFrom} onChange={set('dueFrom')} />
            </label>
            <label className={styles.date}>
              Due to
              <KitInput type="date" value={filters.dueTo} onChange={set('dueTo')} />
            </label>
            <KitSelect
              aria-label="Sort"
              value={sort}
              options={SORT_CHOICES}
              onChange={(e) => setSort(e.target.value)}
            />
          </div>
          <p className={styles.count}>{counted(list.total, 'result')}</p>
          {!list.firstReadDone ? (
            <p className={styles.empty}>Loading assignments…</p>
          ) : rows.length === 0 ? (
            <p className={styles.empty}>No assignments match your filters.</p>
          ) : (
            <div className={styles.tableWrap}>
              <table className={styles.table}>
                <thead>
                  <tr>
                    {[
                      'Title',
                      'Type',
                      'Status',
                      'Subject',
                      'Teacher',
                      'Class',
                      'Due',
                      'Submitted',
                      'Avg Score',
                      'Actions',
                    ].map((h) => (
                      <th key={h}>{h}</th>
                    ))}
                  </tr>
                </thead>
                <tbody>
                  {rows.map((a) => {
                    const overdue = isOverdue(a, at);
                    const opens = opensLabel(a.opensAt, at);
                    const id = String(a.id);
                    return (
                      <tr
                        key={id}
                        aria-label={a.title}
                        className={overdue ? styles.overdue : undefined}
                      >
                        <td>
                          <strong>{a.title}</strong>
                          {a.description ? <div className={styles.sub}>{a.description}</div> : null}
                        </td>
                        <td>{assignmentTypeLabel(a.assignmentType)}</td>
                        <td>
                          <StatusBadge status={a.status} />
                          {overdue ? <div className={styles.red}>Overdue</div> : null}
                        </td>
                        <td>{a.subject?.name ? titleCase(a.subject.name) : '—'}</td>
                        <td>{teacherOf(a)}</td>
                        <td>{classLabelOf(a)}</td>
                        <td>
                          {a.dueDate ? formatDate(a.dueDate) : '—'}
                          {opens ? (
                            <div className={styles.sub} title={OPENS_TITLE}>
                              {opens}
                            </div>
                          ) : null}
                        </td>
                        <td>{a.submissionCount ?? 0}</td>
                        <td>{a.averageScore != null ? `${a.averageScore}%` : '—'}</td>
                        <td className={styles.actions}>
                          {sameStatus(a.status, 'DRAFT') ? (
                            <KitButton
                              busy={busy === id}
                              disabled={!isOnline}
                              onClick={() => void move(a, true)}
                            >
                              Publish
                            </KitButton>
                          ) : null}
                          {sameStatus(a.status, 'PUBLISHED') ? (
                            <KitButton
                              kind="ghost"
                              busy={busy === id}
                              disabled={!isOnline}
                              onClick={() => void move(a, false)}
                            >
                              Close
                            </KitButton>
                          ) : null}
                          <KitButton kind="ghost" onClick={() => setShowing(a)}>
                            Submissions
                          </KitButton>
                          <KitButton
                            kind="danger"
                            aria-label={`Delete ${a.title} permanently`}
                            disabled={busy === id}
                            onClick={() => setRemoving(a)}
                          >
                            <Trash2 size={14} aria-hidden /> 🗑
                          </KitButton>
                        </td>
                      </tr>
                    );
                  })}
                </tbody>
              </table>
            </div>
          )}
          {list.hasMore ? (
            <KitButton kind="ghost" onClick={() => void list.loadMore()}>
              Load more
            </KitButton>
          ) : null}
        </>
      )}
      {removing ? (
        <KitModal
          title="Permanently Delete?"
          onClose={() => setRemoving(null)}
          onSave={() => void removeForGood(removing)}
          saving={busy === String(removing.id)}
          saveLabel="Delete Permanently"
          savingLabel="Deleting…"
        >
          <p>
            {removing.title} will be permanently removed from the database. This cannot be undone.
          </p>
        </KitModal>
      ) : null}
      {showing ? (
        <SubmissionsDialog
          assignmentId={String(showing.id)}
          title={String(showing.title ?? '')}
          onClose={() => setShowing(null)}
        />
      ) : null}
    </KitPage>
  );
}

function Bars({
  title,
  rows,
  label,
}: {
  title: string;
  rows: CountBy[];
  label: (id: string | null) => string;
}) {
  const largest = Math.max(0, ...rows.map((r) => r.count));
  return (
    <section className={styles.chart} aria-label={title}>
      <h2 className={styles.chartTitle}>{title}</h2>
      {rows.length === 0 ? (
        <p className={styles.empty}>No data yet</p>
      ) : (
        <ul className={styles.bars}>
          {rows.map((r) => (
            <li key={String(r.id)} className={styles.bar}>
              <span className={styles.barLabel}>{label(r.id)}</span>
              <span className={styles.barTrack}>
                <span
                  className={styles.barFill}
                  data-testid="bar"
                  style={{ width: `${barPercent(r.count, largest)}%` }}
                />
              </span>
              <span className={styles.barCount}>{r.count}</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
