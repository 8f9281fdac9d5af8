// The compact report card: two lines of who and how, one short table and the remarks.
import { sentenceCase, titleCase } from '../../../../ui/naming/textCase';
import { cardAttendance, type CardView } from './cardView';
import { CassNotes, showsBehaviouralNote } from './CardParts';
import styles from './TerminalReportCard.module.css';

export function CompactCard({ view }: { view: CardView }) {
  const { shows } = view;
  const grade = shows('remarksSettings', 'showGrade');
  const remark = shows('remarksSettings', 'showRemark');
  const attendance = shows('attendanceSettings', 'showAttendance')
    ? cardAttendance(view, false)
    : '';
  const position =
    shows('administrativeDetailsSettings', 'showPosition') && view.position !== null
      ? ` · Position ${view.position}`
      : '';
  return (
    <article className={styles.card} data-layout="COMPACT">
      <h2 className={styles.compactTitle}>
        {`${titleCase(view.school.name ?? null)} — ${view.termName}`}
      </h2>
      <p className={styles.byline}>
        {`${view.studentName} (${view.studentId || '—'}) · ${view.className} · ${view.totals.percentage}% overall`}
        {position}
        {attendance ? ` · Attendance ${attendance}` : ''}
      </p>
      <table className={styles.scores}>
        <thead>
          <tr>
            <th scope="col">Subject</th>
            <th scope="col">Total</th>
            {grade ? <th scope="col">Grade</th> : null}
            {remark ? <th scope="col">Remark</th> : null}
          </tr>
        </thead>
        <tbody>
          {view.rows.map((r) => (
            <tr key={r.id}>
              <th scope="row">{r.name}</th>
              <td>{r.total}</td>
              {grade ? <td>{r.grade}</td> : null}
              {remark ? <td>{r.remark}</td> : null}
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr>
            <th scope="row">Total</th>
            <td colSpan={1 + (grade ? 1 : 0) + (remark ? 1 : 0)}>
              {`${view.totals.scored} / ${view.totals.obtainable}`}
            </td>
          </tr>
        </tfoot>
      </table>
      <CassNotes view={view} />
      {shows('remarksSettings', 'showAcademicSummary') ? (
        <p>{`Summary: ${sentenceCase(view.remarks.academicSummary)}`}</p>
      ) : null}
      {showsBehaviouralNote(view) ? (
        <p>{`Behaviour: ${sentenceCase(view.remarks.behavioralNote)}`}</p>
      ) : null}
    </article>
  );
}
