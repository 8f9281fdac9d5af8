// The class tab's weekly reports: one week at a time, one report per student, generated on the
// server (or as local drafts offline), written in the class editor, deleted and printed.
import { ChevronLeft, ChevronRight, RefreshCw } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useClassContext, useTeacherClass } from '@/ui/classArea';
import { Spinner } from '@/ui/components/Spinner';
import { KitButton } from '@/ui/kit';
import { Header, type ListView } from '@/ui/listPage';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { ClassReportEditor } from './ClassReportEditor';
import {
  ClassReportCards,
  ClassReportTable,
  type ClassRow,
  type ClassRowActions,
} from './ClassReportViews';
import { ClassTabSearch } from '../classTab/ClassTabSearch';
import { DeleteReportDialog } from '../components/DeleteReportDialog';
import { EmptyNote } from '../components/EmptyNote';
import { StatTiles } from '../components/StatTiles';
import { classWeekOf, shiftWeek, type ClassWeek } from './classWeek';
import { useClassReportActions } from './useClassReportActions';
import { useClassRoll } from '../classTab/useClassRoll';
import { useClassWeekReports } from './useClassWeekReports';
import { printReport } from '../print/printReport';
import { shortDate, studentIdOf, textOf, type WeeklyReport } from './weeklyReportRecord';
import styles from './ClassWeeklyReports.module.css';

type Loose = Record<string, unknown>;

const idOf = (v: unknown): string | null => {
  const id = v && typeof v === 'object' ? textOf((v as Loose).id) : textOf(v);
  return id || null;
};

/** The school names no current term: a week's reports can be read but none generated. */
export const NO_TERM = 'There is no current term, so no weekly reports can be generated.';

export interface ClassWeeklyReportsProps {
  now?: () => Date;
}

export function ClassWeeklyReports({ now = () => new Date() }: ClassWeeklyReportsProps) {
  const cls = useTeacherClass();
  const isAdmin = useClassContext() !== null;
  const { classNames } = useClassNames();
  const [week, setWeek] = useState<ClassWeek>(() => classWeekOf(now()));
  const [view, setView] = useState<ListView>('grid');
  const [search, setSearch] = useState('');
  const [editing, setEditing] = useState<ClassRow | null>(null);
  const [deleting, setDeleting] = useState<ClassRow | null>(null);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [generatingAll, setGeneratingAll] = useState(false);

  const classId = cls.classSectionId;
  const termId = cls.term?.id ?? null;
  const online = cls.isOnline;
  const week$ = useClassWeekReports({ classId, termId, week, online, ready: !cls.loading, now });

  const byStudent = useMemo(() => {
    const map = new Map<string, WeeklyReport>();
    // Newest first: a student's first report is the one shown.
    for (const r of week$.reports) {
      const id = studentIdOf(r);
      if (id && !map.has(id)) map.set(id, r);
    }
    return map;
  }, [week$.reports]);

  const reportOf = (id: string) => byStudent.get(id);
  const actions = useClassReportActions({
    classId,
    termId,
    schoolId: cls.schoolId,
    teacherId: idOf(cls.teacher),
    week,
    online,
    reportOf,
    reread: week$.reread,
    fetchWeek: () => week$.refresh(),
    now,
  });

  const { roll, rows, stats } = useClassRoll(cls.students, search, reportOf);

  const section = cls.classSection;
  if (!section) return <Spinner message="Loading your class…" />;

  const classRecord = (section.class ?? {}) as Loose;
  const noTerm = !cls.loading && !termId;
  const className =
    (classRecord.classNum !== undefined && classNames.length
      ? classNameOf(classRecord.classNum, classNames)
      : '') || titleCase(textOf(classRecord.name), true);

  const rowActions: ClassRowActions = {
    isAdmin,
    busyId,
    onGenerate: (row) => {
      setBusyId(row.student.id);
      void actions.generate(row.student).finally(() => setBusyId(null));
    },
    onEdit: (row) => setEditing(row),
    onPrint: (row) => {
      if (!row.report) return;
      printReport({ ...row.report, student: row.student }, cls.school, 'weekly').catch(
        (err: unknown) => console.error('[class weekly reports] printing failed:', err),
      );
    },
    onDelete: (row) => setDeleting(row),
    unavailable: noTerm ? NO_TERM : null,
  };

  return (
    <section className={styles.page} aria-label="Weekly Reports">
      <Header
        title="Weekly Reports"
        clxName={className}
        classSection={textOf(section.section)}
        term={cls.term}
        isOnline={online}
        view={view}
        setView={setView}
        onClick={() => {
          setGeneratingAll(true);
          void actions.generateAll(roll).finally(() => setGeneratingAll(false));
        }}
        loading={generatingAll}
        unavailable={noTerm ? NO_TERM : null}
        buttonText="Auto-Generate All"
        buttonTitle="Generate this week's reports for every student"
      />
      <div className={styles.weekBar}>
        <KitButton
          kind="ghost"
          aria-label="Previous week"
          onClick={() => setWeek((w) => shiftWeek(w, -1))}
        >
          <ChevronLeft size={16} aria-hidden />
        </KitButton>
        <span className={styles.week}>
          Week of {shortDate(week.key)} – {shortDate(week.fridayKey)}
        </span>
        <KitButton
          kind="ghost"
          aria-label="Next week"
          onClick={() => setWeek((w) => shiftWeek(w, 1))}
        >
          <ChevronRight size={16} aria-hidden />
        </KitButton>
        <KitButton
          kind="ghost"
          disabled={!online || week$.fetching}
          title={online ? "Fetch this week's reports from server" : 'Offline'}
          onClick={() => void week$.refresh()}
        >
          <RefreshCw size={14} aria-hidden /> {week$.fetching ? 'Fetching…' : 'Refresh'}
        </KitButton>
      </div>
      <StatTiles stats={stats} />
      {editing ? (
        <ClassReportEditor
          key={`${editing.student.id}-${week.key}`}
          studentName={displayName(editing.student)}
          report={editing.report ?? null}
          onCancel={() => setEditing(null)}
          onSave={async (form) => {
            setBusyId(editing.student.id);
            const kept = await actions.save(editing.student, editing.report ?? null, form);
            setBusyId(null);
            if (kept) setEditing(null);
            return kept;
          }}
        />
      ) : (
        <>
          <ClassTabSearch
            search={search}
            onSearch={setSearch}
            shown={rows.length}
            total={roll.length}
          />
          {noTerm ? <EmptyNote>{NO_TERM}</EmptyNote> : null}
          {week$.loading || cls.loading ? (
            <Spinner message="Loading reports…" />
          ) : view === 'grid' ? (
            <ClassReportCards rows={rows} actions={rowActions} />
          ) : (
            <ClassReportTable rows={rows} actions={rowActions} />
          )}
        </>
      )}
      {deleting?.report ? (
        <DeleteReportDialog
          text={`Delete the report for ${displayName(deleting.student)}? This cannot be undone.`}
          confirmLabel="Delete"
          onCancel={() => setDeleting(null)}
          onConfirm={async () => {
            if (deleting.report && (await actions.remove(deleting.report))) setDeleting(null);
          }}
        />
      ) : null}
    </section>
  );
}
