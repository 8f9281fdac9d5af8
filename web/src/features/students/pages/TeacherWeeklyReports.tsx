// The teacher's read-only weekly reports of one student for a term.
import { useState } from 'react';
import { useParams } from 'react-router-dom';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitTable, type KitColumn } from '@/ui/kit';
import {
  ReadOnlyField,
  ReadOnlySection,
  StatusChip,
  enumWords,
  percent,
  readOnlyDate,
} from '@/ui/readOnly/ReadOnlyReports';
import { TermSelect } from '@/ui/readOnly/TermSelect';
import { RenderHTML } from '@/ui/richtext';
import { useTeacherTermChoice } from '../hooks/useTeacherTermChoice';
import { textOf, type Row } from '../progress/seriesTypes';
import { emptyWithTerm, listOf, subjectComment } from '../teacherView/teacherViewFormat';
import styles from './TeacherStudentTabs.module.css';

const date = (v: unknown) => readOnlyDate(v);

const SUBJECTS: KitColumn<Row>[] = [
  { head: 'Subject', cell: (e) => textOf(e.subjectName) || '—' },
  { head: 'Score', cell: (e) => percent(e.averageGrade ?? e.cumulativeAverage, 1) },
  { head: 'Performance', cell: (e) => enumWords(e.performance) },
  { head: 'Comment', cell: (e) => subjectComment(e) },
];

function WeeklyDetail({ report }: { report: Row }) {
  const notes = (report.behavioralNotes ?? {}) as Row;
  const attendance = (notes.attendance ?? {}) as Row;
  const term = textOf((report.term as Row | null)?.name);
  return (
    <article className={styles.detail}>
      <header className={styles.detailHead}>
        <h2 className={styles.detailTitle}>Week of {date(report.weekStart)}</h2>
        <div className={styles.detailMeta}>
          <span>
            {date(report.weekStart)} – {date(report.weekEnd)}
            {term ? ` · ${term}` : ''}
          </span>
          <StatusChip value={textOf(report.status)} />
        </div>
      </header>
      <div className={styles.fields}>
        <ReadOnlyField label="Performance" value={enumWords(report.overallPerformance)} />
        <ReadOnlyField label="Attendance" value={percent(report.attendancePercentage)} />
        <ReadOnlyField label="Days present" value={textOf(attendance.daysPresent)} />
        <ReadOnlyField label="Conduct" value={enumWords(notes.conduct)} />
      </div>
      <KitTable
        columns={SUBJECTS}
        rows={listOf(report.academicProgress)}
        rowKey={(e) => textOf(e.subjectName)}
        empty="No subject entries this week."
      />
      <ReadOnlySection title="Strengths">{textOf(report.strengths)}</ReadOnlySection>
      <ReadOnlySection title="Areas for improvement">
        {textOf(report.areasForImprovement)}
      </ReadOnlySection>
      <ReadOnlySection title="Teacher's comments">
        {textOf(report.teacherComments) ? (
          <RenderHTML text={textOf(report.teacherComments)} />
        ) : null}
      </ReadOnlySection>
      <ReadOnlySection title="Parent's comments">
        {textOf(report.parentComments) ? <RenderHTML text={textOf(report.parentComments)} /> : null}
      </ReadOnlySection>
    </article>
  );
}

export function TeacherWeeklyReports() {
  const studentId = useParams().id ?? '';
  const { terms, termId, setTermId } = useTeacherTermChoice();
  const [chosen, setChosen] = useState<string | null>(null);
  const reports = useLoadFromDB<Row>({
    store: 'weekly_reports_with_details',
    filters: termId ? { studentId, termId } : { studentId },
    orderBy: 'week_start DESC',
    pageSize: 200,
    enabled: !!studentId,
  });
  const items = reports.error ? [] : reports.items;
  const shown = items.find((r) => r.id === chosen) ?? items[0];
  return (
    <section className={styles.tab}>
      <div className={styles.toolbar}>
        <TermSelect terms={terms} value={termId} onChange={setTermId} />
      </div>
      {reports.loading && items.length === 0 ? (
        <p className={styles.muted}>Loading weekly reports…</p>
      ) : items.length === 0 ? (
        <p className={styles.muted}>{emptyWithTerm('No weekly reports', !!termId)}</p>
      ) : (
        <div className={styles.split}>
          <ul className={styles.list}>
            {items.map((r) => (
              <li key={String(r.id)}>
                <button
                  type="button"
                  className={r === shown ? `${styles.item} ${styles.selected}` : styles.item}
                  onClick={() => setChosen(String(r.id))}
                >
                  <span className={styles.itemTitle}>Week of {date(r.weekStart)}</span>
                  <span className={styles.itemMeta}>
                    {enumWords(r.overallPerformance)}
                    <StatusChip value={textOf(r.status)} />
                  </span>
                </button>
              </li>
            ))}
          </ul>
          {shown ? <WeeklyDetail report={shown} /> : null}
        </div>
      )}
    </section>
  );
}
