// The modern report card: a title badge, summary cards and one card per subject.
import { sentenceCase, titleCase } from '../../../../ui/naming/textCase';
import { cardAttendance, type CardView } from './cardView';
import { CassNotes, showsBehaviouralNote } from './CardParts';
import styles from './TerminalReportCard.module.css';

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

function Summary({ label, value }: { label: string; value: string }) {
  return (
    <div className={styles.summary}>
      <span className={styles.summaryLabel}>{label}</span>
      <strong className={styles.summaryValue}>{value}</strong>
    </div>
  );
}

export function ModernCard({ view }: { view: CardView }) {
  const { shows } = view;
  const title = text(
    (view.prefs.reportCardSettings as Record<string, unknown> | undefined)?.reportCardTitle,
  );
  const attendance = shows('attendanceSettings', 'showAttendance')
    ? cardAttendance(view, false)
    : '';
  return (
    <article className={styles.card} data-layout="MODERN">
      <span className={styles.badge}>{title || 'Terminal Report'}</span>
      <h2 className={styles.schoolName}>{titleCase(view.school.name ?? null)}</h2>
      <p className={styles.byline}>
        {[view.studentName, view.className, view.termName].filter(Boolean).join(' · ')}
      </p>
      <div className={styles.summaries}>
        <Summary label="Overall" value={`${view.totals.percentage}%`} />
        {shows('administrativeDetailsSettings', 'showPosition') && view.position !== null ? (
          <Summary label="Position" value={String(view.position)} />
        ) : null}
        {attendance ? <Summary label="Attendance" value={attendance} /> : null}
      </div>
      <h3 className={styles.heading}>Subjects</h3>
      <ul className={styles.subjectCards}>
        {view.rows.map((r) => (
          <li key={r.id} className={styles.subjectCard}>
            <span className={styles.subjectName}>{r.name}</span>
            <strong>{`${r.total}%`}</strong>
            <span className={styles.muted}>{`Grade ${r.grade} · ${r.remark}`}</span>
          </li>
        ))}
      </ul>
      <CassNotes view={view} />
      {shows('remarksSettings', 'showAcademicSummary') ? (
        <section className={styles.remarkBlock}>
          <h4>Academic Summary</h4>
          <p>{sentenceCase(view.remarks.academicSummary)}</p>
        </section>
      ) : null}
      {showsBehaviouralNote(view) ? (
        <section className={styles.remarkBlock}>
          <h4>Behavioural Note</h4>
          <p>{sentenceCase(view.remarks.behavioralNote)}</p>
        </section>
      ) : null}
    </article>
  );
}
