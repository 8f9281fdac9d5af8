// The class tab's mid-term reports: one term at a time, one report per student, generated on the
// server (or as local drafts offline), written in the editor, deleted and printed.
import { FileDown, PenLine, Pencil, RefreshCw, Sparkles, Trash2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import { weeklyReportAllows } from '../../../config/weeklyReportStatus';
import { useClassContext, useTeacherClass } from '../../../ui/classArea';
import { Spinner } from '../../../ui/components/Spinner';
import { KitButton, KitInput } from '../../../ui/kit';
import { Header, type ListView } from '../../../ui/listPage';
import { displayName } from '../../../ui/naming/personName';
import { titleCase } from '../../../ui/naming/textCase';
import { TermSelect } from '../../../ui/readOnly/TermSelect';
import { useTeacherSchoolTerms } from '../../../ui/readOnly/useTeacherSchoolTerms';
import { countedNoun } from '../../../ui/sync/syncStatusTexts';
import { DeleteReportDialog } from '../components/DeleteReportDialog';
import { MidTermEditor } from '../components/MidTermEditor';
import { StatTiles } from '../components/StatTiles';
import { StatusBadge } from '../components/StatusBadge';
import { StudentAvatar } from '../components/StudentAvatar';
import { useClassMidTermReports } from '../hooks/useClassMidTermReports';
import { midTermEditable } from '../midTermEditable';
import { midTermContentOf } from '../midTermForm';
import { printReport } from '../print/printReport';
import { looseJson, shortDate, textOf, type WeeklyReport } from '../weeklyReportRecord';
import viewStyles from '../components/ClassReportViews.module.css';
import styles from './ClassWeeklyReports.module.css';

type Loose = Record<string, unknown>;

interface Row {
  student: Loose & { id: string };
  report: WeeklyReport | undefined;
}

const idOf = (v: unknown): string | null => {
  const id = v && typeof v === 'object' ? textOf((v as Loose).id) : textOf(v);
  return id || null;
};

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

function attendanceLine(report: WeeklyReport): string {
  const notes = looseJson(report.behavioralNotes) as Loose | null;
  const a = (notes?.attendance ?? {}) as Loose;
  return `${num(a.totalDaysPresent)} / ${num(a.totalSchoolDays)} days`;
}

const subjectCount = (report: WeeklyReport) =>
  Array.isArray(report.academicProgress) ? report.academicProgress.length : 0;

const LOCKED_TITLE = "Reviewed and acknowledged reports can't be regenerated here";

function RowActions({
  row,
  isAdmin,
  busy,
  onGenerate,
  onEdit,
  onPrint,
  onDelete,
}: {
  row: Row;
  isAdmin: boolean;
  busy: boolean;
  onGenerate: () => void;
  onEdit: () => void;
  onPrint: () => void;
  onDelete: () => void;
}) {
  const name = displayName(row.student);
  const editable = !row.report || midTermEditable(row.report.status, isAdmin);
  return (
    <div className={viewStyles.actions}>
      <KitButton
        kind="ghost"
        disabled={busy || !editable}
        title={editable ? 'Generate this report from grades and attendance' : LOCKED_TITLE}
        aria-label={`Generate report for ${name}`}
        onClick={onGenerate}
      >
        <Sparkles size={14} aria-hidden /> Generate
      </KitButton>
      {!row.report ? (
        <KitButton
          kind="ghost"
          disabled={busy}
          title="Write the report by hand"
          aria-label={`Write report for ${name}`}
          onClick={onEdit}
        >
          <PenLine size={14} aria-hidden /> Write
        </KitButton>
      ) : editable ? (
        <KitButton
          kind="ghost"
          disabled={busy}
          aria-label={`Edit report of ${name}`}
          onClick={onEdit}
        >
          <Pencil size={14} aria-hidden /> Edit
        </KitButton>
      ) : null}
      {row.report ? (
        <KitButton kind="ghost" aria-label={`PDF of the report of ${name}`} onClick={onPrint}>
          <FileDown size={14} aria-hidden /> PDF
        </KitButton>
      ) : null}
      {row.report && weeklyReportAllows('delete', row.report) ? (
        <KitButton kind="ghost" aria-label={`Delete report of ${name}`} onClick={onDelete}>
          <Trash2 size={14} aria-hidden />
        </KitButton>
      ) : null}
    </div>
  );
}

export function ClassMidTermReports({ now = () => new Date() }: { now?: () => Date }) {
  const cls = useTeacherClass();
  const isAdmin = useClassContext() !== null;
  const schoolTerms = useTeacherSchoolTerms();
  const [chosenTerm, setChosenTerm] = useState<string | null>(null);
  const [view, setView] = useState<ListView>('grid');
  const [search, setSearch] = useState('');
  const [editing, setEditing] = useState<Row | null>(null);
  const [deleting, setDeleting] = useState<Row | null>(null);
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

  const roll = useMemo(
    () =>
      cls.students
        .map((s): Row['student'] => ({ ...s, id: textOf(s.id) }))
        .filter((s) => s.id)
        .sort((a, b) => displayName(a).localeCompare(displayName(b))),
    [cls.students],
  );
  const needle = search.trim().toLowerCase();
  const rows: Row[] = roll
    .filter(
      (s) =>
        !needle ||
        [s.firstName, s.lastName, s.studentId].some((v) =>
          textOf(v).toLowerCase().includes(needle),
        ),
    )
    .map((student) => ({ student, report: reports.reportOf(student.id) }));

  const section = cls.classSection;
  if (!section) return <Spinner message="Loading your class…" />;

  const classRecord = (section.class ?? {}) as Loose;
  const withReport = roll.filter((s) => reports.reportOf(s.id)).length;
  const submitted = roll.filter((s) => reports.reportOf(s.id)?.status === 'SUBMITTED').length;

  const periodLine = (report: WeeklyReport | undefined) => {
    const name = textOf(term?.name);
    const start = report?.midtermPeriodStart;
    const end = report?.midtermPeriodEnd;
    return start && end ? `${name} · ${shortDate(start)} – ${shortDate(end)}` : name;
  };

  const actionsOf = (row: Row) => ({
    row,
    isAdmin,
    busy: busyId === row.student.id,
    onGenerate: () => {
      setBusyId(row.student.id);
      void reports.generate(row.student).finally(() => setBusyId(null));
    },
    onEdit: () => setEditing(row),
    onPrint: () => {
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
    onDelete: () => setDeleting(row),
  });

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
      <StatTiles
        stats={[
          ['Students', roll.length],
          ['Reports', withReport],
          ['Missing', roll.length - withReport],
          ['Submitted', submitted],
        ]}
      />
      {editing ? (
        <MidTermEditor
          key={`${editing.student.id}-${termId}`}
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
          <div className={styles.searchRow}>
            <KitInput
              aria-label="Search students"
              placeholder="Search students…"
              value={search}
              onChange={(e) => setSearch(e.target.value)}
            />
            <span className={styles.count}>
              {rows.length} of {countedNoun(roll.length, 'student')}
            </span>
          </div>
          {cls.loading ? (
            <Spinner message="Loading reports…" />
          ) : !termId ? (
            // A school without a current term: nothing to read until one is chosen.
            <p className={styles.empty}>Choose a term to see its mid-term reports.</p>
          ) : reports.loading ? (
            <Spinner message="Loading reports…" />
          ) : view === 'grid' ? (
            <ul className={viewStyles.cards}>
              {rows.map((row) => (
                <li
                  key={row.student.id}
                  className={viewStyles.card}
                  aria-label={displayName(row.student)}
                >
                  <div className={viewStyles.cardHead}>
                    <StudentAvatar student={row.student} />
                    <div className={viewStyles.who}>
                      <span className={viewStyles.name}>{displayName(row.student)}</span>
                      <span className={viewStyles.muted}>{textOf(row.student.studentId)}</span>
                    </div>
                    {row.report ? <StatusBadge status={row.report.status} /> : null}
                  </div>
                  {row.report ? (
                    <div className={viewStyles.cardBody}>
                      <span>{attendanceLine(row.report)}</span>
                      <span className={viewStyles.caption}>
                        {textOf(row.report.overallPerformance) || '—'}
                      </span>
                      <span className={viewStyles.muted}>
                        {countedNoun(subjectCount(row.report), 'subject')}
                      </span>
                    </div>
                  ) : (
                    <p className={viewStyles.none}>No report this term</p>
                  )}
                  <RowActions {...actionsOf(row)} />
                </li>
              ))}
            </ul>
          ) : (
            <table className={viewStyles.table}>
              <thead>
                <tr>
                  <th scope="col">Student</th>
                  <th scope="col">Status</th>
                  <th scope="col">Attendance</th>
                  <th scope="col">Subjects</th>
                  <th scope="col">Actions</th>
                </tr>
              </thead>
              <tbody>
                {rows.map((row) => (
                  <tr key={row.student.id}>
                    <td>{displayName(row.student)}</td>
                    <td>
                      {row.report ? (
                        <StatusBadge status={row.report.status} />
                      ) : (
                        <span className={viewStyles.muted}>No report</span>
                      )}
                    </td>
                    <td>{row.report ? attendanceLine(row.report) : '—'}</td>
                    <td>{row.report ? subjectCount(row.report) : '—'}</td>
                    <td>
                      <RowActions {...actionsOf(row)} />
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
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
