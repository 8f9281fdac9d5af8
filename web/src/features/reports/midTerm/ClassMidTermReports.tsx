// The class tab's mid-term reports: one term at a time, one report per student, generated on the
// server (or as local drafts offline), written in the editor, deleted and printed.
import { RefreshCw } from 'lucide-react';
import { useState } from 'react';
import { useClassContext, useTeacherClass } from '@/ui/classArea';
import { Spinner } from '@/ui/components/Spinner';
import { KitButton } from '@/ui/kit';
import { Header, type ListView } from '@/ui/listPage';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { TermSelect } from '@/ui/readOnly/TermSelect';
import { useTeacherSchoolTerms } from '@/ui/readOnly/useTeacherSchoolTerms';
import type { ClassRow, ClassRowActions } from '../classTab/ClassRowViews';
import { ClassTabSearch } from '../classTab/ClassTabSearch';
import { DeleteReportDialog } from '../components/DeleteReportDialog';
import { EmptyNote } from '../components/EmptyNote';
import { MidTermCards, MidTermTable } from './MidTermClassViews';
import { MidTermEditor } from './MidTermEditor';
import { StatTiles } from '../components/StatTiles';
import { useClassMidTermReports } from './useClassMidTermReports';
import { useClassRoll } from '../classTab/useClassRoll';
import { midTermContentOf } from './midTermForm';
import { printReport } from '../print/printReport';
import { shortDate, textOf, type WeeklyReport } from '../weekly/weeklyReportRecord';
import styles from '../weekly/ClassWeeklyReports.module.css';

type Loose = Record<string, unknown>;

const idOf = (v: unknown): string | null => {
  const id = v && typeof v === 'object' ? textOf((v as Loose).id) : textOf(v);
  return id || null;
};

/** The school's session has no terms here: there is nothing to choose. */
export const NO_TERMS = 'There is no current term, so there are no mid-term reports to show.';

export function ClassMidTermReports({ now = () => new Date() }: { now?: () => Date }) {
  const cls = useTeacherClass();
  const isAdmin = useClassContext() !== null;
  const schoolTerms = useTeacherSchoolTerms();
  const [chosenTerm, setChosenTerm] = useState<string | null>(null);
  const [view, setView] = useState<ListView>('grid');
  const [search, setSearch] = useState('');
  const [editing, setEditing] = useState<ClassRow | null>(null);
  const [deleting, setDeleting] = useState<ClassRow | null>(null);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [generatingAll, setGeneratingAll] = useState(false);

  const terms = schoolTerms.terms.length ? schoolTerms.terms : cls.term ? [cls.term] : [];
  const termId = chosenTerm ?? cls.term?.id ?? null;
  const term = terms.find((t) => t.id === termId) ?? cls.term;
  const online = cls.isOnline;
  const reports = useClassMidTermReports({
    classId: cls.classSectionId,
    termId,
    schoolId: cls.schoolId,
    teacherId: idOf(cls.teacher),
    online,
    ready: !cls.loading,
    now,
  });

  const { roll, rows, stats } = useClassRoll(cls.students, search, reports.reportOf);

  const section = cls.classSection;
  if (!section) return <Spinner message="Loading your class…" />;

  const classRecord = (section.class ?? {}) as Loose;
  // Without a term there is nothing to generate: the list says why, and so does the button.
  const noTermNote = terms.length ? 'Choose a term to see its mid-term reports.' : NO_TERMS;
  const noTerm = !cls.loading && !termId;

  const periodLine = (report: WeeklyReport | undefined) => {
    const name = textOf(term?.name);
    const start = report?.midtermPeriodStart;
    const end = report?.midtermPeriodEnd;
    return start && end ? `${name} · ${shortDate(start)} – ${shortDate(end)}` : name;
  };

  const rowActions: ClassRowActions = {
    isAdmin,
    busyId,
    onGenerate: (row) => {
      setBusyId(row.student.id);
      void reports.generate(row.student).finally(() => setBusyId(null));
    },
    onEdit: (row) => setEditing(row),
    onPrint: (row) => {
      if (!row.report) return;
      printReport(
        {
          ...row.report,
          student: row.student,
          term: term ?? row.report.term,
          periodStart: row.report.midtermPeriodStart,
          periodEnd: row.report.midtermPeriodEnd,
        },
        cls.school,
        'mid-term',
      ).catch((err: unknown) => console.error('[class mid-term reports] printing failed:', err));
    },
    onDelete: (row) => setDeleting(row),
  };

  return (
    <section className={styles.page} aria-label="Mid-term Reports">
      <Header
        title="Mid-term Reports"
        clxName={titleCase(textOf(classRecord.name), true)}
        classSection={textOf(section.section)}
        term={term}
        isOnline={online}
        view={view}
        setView={setView}
        onClick={() => {
          setGeneratingAll(true);
          void reports.generateAll(roll).finally(() => setGeneratingAll(false));
        }}
        loading={generatingAll}
        unavailable={noTerm ? noTermNote : null}
        buttonText="Auto-Generate All"
        buttonTitle="Generate this term's mid-term reports for every student"
      />
      <div className={styles.weekBar}>
        <TermSelect
          terms={terms}
          value={termId}
          allowAll={false}
          onChange={(id) => {
            setChosenTerm(id);
            setEditing(null);
          }}
        />
        <KitButton
          kind="ghost"
          disabled={!online || reports.fetching}
          title={online ? "Fetch this term's reports from the server" : 'Offline'}
          onClick={() => void reports.refresh()}
        >
          <RefreshCw size={14} aria-hidden /> {reports.fetching ? 'Fetching…' : 'Refresh'}
        </KitButton>
      </div>
      <StatTiles stats={stats} />
      {editing ? (
        <MidTermEditor
          // By the student only: choosing another term closes the editor, and the class's term
          // read again by a sync pass must not draw it anew over what is being written.
          key={editing.student.id}
          studentName={displayName(editing.student)}
          periodLine={periodLine(editing.report)}
          report={editing.report ?? null}
          onCancel={() => setEditing(null)}
          onSave={async (form) => {
            setBusyId(editing.student.id);
            const report = editing.report ?? null;
            const kept = await reports.save(
              editing.student,
              report,
              midTermContentOf(report, form),
            );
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
          {cls.loading ? (
            <Spinner message="Loading reports…" />
          ) : !termId ? (
            // A school without a current term: nothing to read until one is chosen.
            <EmptyNote>{noTermNote}</EmptyNote>
          ) : reports.loading ? (
            <Spinner message="Loading reports…" />
          ) : view === 'grid' ? (
            <MidTermCards rows={rows} actions={rowActions} />
          ) : (
            <MidTermTable rows={rows} actions={rowActions} />
          )}
        </>
      )}
      {deleting?.report ? (
        <DeleteReportDialog
          text={`Delete the mid-term report for ${displayName(deleting.student)}? This cannot be undone.`}
          confirmLabel="Delete"
          onCancel={() => setDeleting(null)}
          onConfirm={async () => {
            if (deleting.report && (await reports.remove(deleting.report))) setDeleting(null);
          }}
        />
      ) : null}
    </section>
  );
}
