// "Weekly Reports": the school's weekly reports, their status moves one by one or in bulk,
// whole-school generation, and each report's details and edits.
import { counted } from '@tvh/common/naming/counted';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { isActiveClass } from '@tvh/common/school/isActiveClass';
import { KitButton, KitPage, useSchoolId } from '@/ui/kit';
import { classLabel } from '@tvh/common/naming/classLabel';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { useClassNames } from '@/ui/naming/useClassNames';
import { BulkBar, type BulkAction } from './BulkBar';
import { DeleteReportDialog } from '../components/DeleteReportDialog';
import { EmptyNote } from '../components/EmptyNote';
import { GenerateDialog } from '../components/GenerateDialog';
import { ReportDetail } from './ReportDetail';
import { ReportEditor } from './ReportEditor';
import { ReportFilterBar, type SessionChoice } from '../components/ReportFilterBar';
import { ReportTable } from './ReportTable';
import { StatTiles } from '../components/StatTiles';
import { useReportMoves } from './useReportMoves';
import { useWeeklyReportPdf } from './useWeeklyReportPdf';
import { NO_FILTERS, useWeeklyReportList, type ReportFilters } from './useWeeklyReportList';
import type { MoveName } from './reportMoves';
import { looseJson, textOf, type WeeklyReport } from './weeklyReportRecord';
import { printReport } from '../print/printReport';
import { RecordHistoryButton } from '@/ui/ledger/RecordHistoryButton';
import { useAppSelector } from '@/ui/store/hooks';
import styles from '../components/ReportList.module.css';

type Loose = Record<string, unknown>;

const SEARCH_DELAY_MS = 300;

function useSessionChoices(): SessionChoice[] {
  const sessions = useLoadFromDB({
    store: 'sessions_with_terms',
    pageSize: 200,
    orderBy: 'year DESC',
  });
  return useMemo(
    () =>
      sessions.items.map((s) => {
        const year = Number(s.year);
        const terms = (looseJson(s.terms) as Loose[] | null) ?? [];
        return {
          id: textOf(s.id),
          label: Number.isFinite(year) ? `${year}/${year + 1}` : textOf(s.year),
          terms: (Array.isArray(terms) ? terms : []).map(
            (t) => [textOf(t.id), textOf(t.name)] as const,
          ),
        };
      }),
    [sessions.items],
  );
}

/** The Class filter's choices, and each section's label on a PDF ("JSS 1 A"). */
function useClassChoices() {
  const { classNames } = useClassNames();
  const sections = useLoadFromDB({ store: 'class_sections_with_details', pageSize: 200 });
  return useMemo(() => {
    const pdfLabels = new Map<string, string>();
    const choices = sections.items.map((s) => {
      const cls = (looseJson(s.class) ?? {}) as Loose;
      const level = cls.classNum ?? cls.class_num;
      const name =
        level === undefined || level === null ? textOf(cls.name) : classNameOf(level, classNames);
      const label = classLabel(name, s.section);
      pdfLabels.set(textOf(s.id), label);
      return [textOf(s.id), isActiveClass(cls) ? label : `${label} (graduated)`] as const;
    });
    return { choices, pdfLabels };
  }, [sections.items, classNames]);
}

function useDebounced(value: string, ms: number) {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(value), ms);
    return () => clearTimeout(timer);
  }, [value, ms]);
  return settled;
}

export function AdminWeeklyReports() {
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const school = useAppSelector((state) => state.school.school) as Loose | null;
  const sessions = useSessionChoices();
  const { choices: classes, pdfLabels } = useClassChoices();
  const classLabelOf = useCallback(
    (r: WeeklyReport) => pdfLabels.get(textOf(r.classId) || textOf(r.class_id)) ?? '',
    [pdfLabels],
  );
  const pdf = useWeeklyReportPdf(school, classLabelOf);
  const [filters, setFilters] = useState<ReportFilters>(NO_FILTERS);
  const [typed, setTyped] = useState('');
  const search = useDebounced(typed, SEARCH_DELAY_MS);
  const list = useWeeklyReportList({ schoolId, filters, search, online });
  const { reports, refresh } = list;
  const moves = useReportMoves({ online, schoolId, reload: refresh });

  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [running, setRunning] = useState<BulkAction | null>(null);
  const [moving, setMoving] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);
  const [editing, setEditing] = useState<WeeklyReport | null>(null);
  const [deleting, setDeleting] = useState<WeeklyReport | null>(null);
  const [generating, setGenerating] = useState(false);
  const open = reports.find((r) => r.id === openId) ?? null;

  const toggle = useCallback(
    (id: string) =>
      setSelected((now) => {
        const next = new Set(now);
        if (next.has(id)) next.delete(id);
        else next.add(id);
        return next;
      }),
    [],
  );
  const toggleAll = () =>
    setSelected((now) =>
      reports.length && reports.every((r) => now.has(r.id))
        ? new Set()
        : new Set(reports.map((r) => r.id)),
    );

  const move = async (report: WeeklyReport, name: MoveName) => {
    setOpenId(null);
    setMoving(true);
    await moves.move(report, name);
    setMoving(false);
  };

  const runBulk = async (action: BulkAction) => {
    const ticked = reports.filter((r) => selected.has(r.id));
    setRunning(action);
    if (action === 'download') await pdf.download(ticked);
    else if (action === 'delete') await moves.bulkRemove(ticked);
    else await moves.bulkMove(ticked, action);
    setRunning(null);
    setSelected(new Set());
  };

  const countLine = `${counted(reports.length, 'report')}${
    list.hasMore ? ` of ${list.total}` : ''
  }`;
  const empty = list.loading
    ? 'Loading reports…'
    : list.fetching
      ? 'Syncing data…'
      : !online
        ? 'No data available offline. Connect to sync.'
        : search.trim()
          ? `No reports matching "${search.trim()}"`
          : 'No reports found';

  return (
    <KitPage
      title={
        <>Weekly Reports {!online ? <span className={styles.offline}>● Offline</span> : null}</>
      }
      hint="Manage, approve and distribute student weekly progress reports"
      actions={
        <>
          <KitButton
            kind="ghost"
            disabled={!online || list.fetching}
            onClick={() => void list.fetchFromServer()}
          >
            {list.fetching ? 'Syncing…' : 'Sync'}
          </KitButton>
          <KitButton
            disabled={!online}
            title={online ? undefined : 'An internet connection is required to generate reports'}
            onClick={() => setGenerating(true)}
          >
            Auto-Generate
          </KitButton>
        </>
      }
    >
      <StatTiles
        stats={[
          ['Total Reports', list.stats.total],
          ['Submitted', list.stats.submitted],
          ['Approved', list.stats.approved],
          ['Sent', list.stats.sent],
        ]}
      />
      <ReportFilterBar
        filters={filters}
        onChange={setFilters}
        search={typed}
        onSearch={setTyped}
        sessions={sessions}
        classes={classes}
      />
      {list.error ? <EmptyNote alert>Failed to load reports</EmptyNote> : null}
      <p className={styles.countLine}>{countLine}</p>
      <BulkBar
        count={selected.size}
        running={running}
        onRun={(a) => void runBulk(a)}
        onClear={() => setSelected(new Set())}
      />
      <ReportTable
        reports={reports}
        selected={selected}
        onToggle={toggle}
        onToggleAll={toggleAll}
        onOpen={(r) => setOpenId(r.id)}
        onMove={(r, m) => void move(r, m)}
        busy={moving}
        hasMore={list.hasMore}
        onMore={() => void list.loadMore()}
        empty={empty}
      />
      {open ? (
        <ReportDetail
          report={open}
          history={
            <RecordHistoryButton model="WeeklyReport" id={open.id} title="History of this report" />
          }
          onClose={() => setOpenId(null)}
          onMove={(m) => void move(open, m)}
          onEdit={() => {
            setOpenId(null);
            setEditing(open);
          }}
          onDelete={() => {
            setOpenId(null);
            setDeleting(open);
          }}
          preparing={pdf.preparing}
          onDownload={() => void pdf.download([open])}
          onPrint={() => {
            printReport(open, school, 'weekly').catch((err: unknown) =>
              console.error('[weekly reports] printing failed:', err),
            );
          }}
        />
      ) : null}
      {editing ? (
        <ReportEditor report={editing} onClose={() => setEditing(null)} onSaved={refresh} />
      ) : null}
      {deleting ? (
        <DeleteReportDialog
          onCancel={() => setDeleting(null)}
          onConfirm={async () => {
            const done = await moves.remove(deleting);
            if (done) setDeleting(null);
          }}
        />
      ) : null}
      {generating ? (
        <GenerateDialog
          sessions={sessions}
          schoolId={schoolId}
          online={online}
          onClose={() => setGenerating(false)}
          onGenerated={list.fetchFromServer}
        />
      ) : null}
    </KitPage>
  );
}
