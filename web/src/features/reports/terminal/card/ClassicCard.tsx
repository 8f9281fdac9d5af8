// The classic report card: school, student and class blocks, the score table with a column per
// CASS percentage, the notes, the rating tables, the keys and the remarks with signatures.
import { formatDate } from '../../../../ui/kit';
import { sentenceCase, titleCase } from '../../../../ui/naming/textCase';
import { cardAttendance, type CardView } from './cardView';
import { CassNotes, KeyTable, RatingTables, showsBehaviouralNote } from './CardParts';
import styles from './TerminalReportCard.module.css';

type Loose = Record<string, unknown>;
const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

function Fact({ label, value }: { label: string; value: string }) {
  return (
    <div className={styles.fact}>
      <dt>{label}</dt>
      <dd>{value}</dd>
    </div>
  );
}

export function ClassicCard({ view }: { view: CardView }) {
  const { shows, school, student } = view;
  const card = obj(view.prefs.reportCardSettings);
  const branding = obj(school.branding);
  const address = obj(school.address);
  const addressLine = [address.street, address.city, address.country]
    .map(text)
    .filter(Boolean)
    .map((part) => titleCase(part))
    .join(', ');
  const attendance = shows('attendanceSettings', 'showAttendance')
    ? cardAttendance(view, true)
    : '';
  const grade = shows('remarksSettings', 'showGrade');
  const remark = shows('remarksSettings', 'showRemark');
  const teacher = shows('administrativeDetailsSettings', 'showSubjectTeacher');
  const comment = shows('remarksSettings', 'showSubjectTeacherComment');
  const extra = 1 + (grade ? 1 : 0) + (remark ? 1 : 0) + (teacher ? 1 : 0) + (comment ? 1 : 0);
  const signature = text(obj(view.report.classTeacher).signature);
  return (
    <article className={styles.card} data-layout="CLASSIC">
      {shows('reportCardSettings', 'showWatermark') && branding.logo ? (
        <img className={styles.watermark} src={text(branding.logo)} alt="" data-role="watermark" />
      ) : null}
      {shows('reportCardSettings', 'showReportCardDate') ? (
        <p className={styles.date}>{formatDate(new Date())}</p>
      ) : null}
      {shows('reportCardSettings', 'showReportCardTitle') && text(card.reportCardTitle) ? (
        <p className={styles.cardTitle}>{text(card.reportCardTitle)}</p>
      ) : null}

      <header className={styles.schoolBlock}>
        {shows('schoolDetailsSettings', 'showSchoolLogo') && branding.logo ? (
          <img className={styles.logo} src={text(branding.logo)} alt="School logo" />
        ) : null}
        <div>
          <h2 className={styles.schoolName}>{titleCase(school.name ?? null)}</h2>
          {addressLine ? <p>{addressLine}.</p> : null}
          {text(school.email) ? <p>{titleCase(school.email)}</p> : null}
          {text(school.phone) ? <p>{text(school.phone)}</p> : null}
          <h3 className={styles.heading}>
            {`${view.termName} Report ${view.sessionLabel} Academic Session`.replace(/\s+/g, ' ')}
          </h3>
        </div>
      </header>

      <section className={styles.blocks}>
        <dl className={styles.facts}>
          <Fact label="Name" value={view.studentName} />
          {shows('studentDetailsSettings', 'showAdmissionNo') ? (
            <Fact label="Student Id" value={view.studentId || '—'} />
          ) : null}
          {shows('studentDetailsSettings', 'showGender') ? (
            <Fact label="Gender" value={text(student.sex) ? titleCase(student.sex) : '—'} />
          ) : null}
          {shows('studentDetailsSettings', 'showDateOfBirth') ? (
            <Fact label="Age" value={view.age === null ? '—' : `${view.age} years`} />
          ) : null}
          <Fact label="Class" value={view.className || '—'} />
          {view.nextTermBegins ? (
            <Fact label="Next Term Begins" value={formatDate(view.nextTermBegins)} />
          ) : null}
        </dl>
        {shows('studentDetailsSettings', 'showPicture') && text(student.image) ? (
          <img className={styles.picture} src={text(student.image)} alt="Student" />
        ) : null}
        <dl className={styles.facts}>
          <Fact label="Percentage" value={`${view.totals.percentage}%`} />
          {shows('administrativeDetailsSettings', 'showPosition') ? (
            <Fact label="Position" value={view.position === null ? '—' : String(view.position)} />
          ) : null}
          {shows('administrativeDetailsSettings', 'showNoOfStudents') ? (
            <Fact label="No of Students in class" value={text(view.noOfStudents) || '—'} />
          ) : null}
          {attendance ? <Fact label="Attendance" value={attendance} /> : null}
          {shows('administrativeDetailsSettings', 'showClassTeacher') ? (
            <Fact label="Class Teacher" value={view.classTeacher || '—'} />
          ) : null}
        </dl>
      </section>

      <table className={styles.scores}>
        <thead>
          <tr>
            <th scope="col">Subject</th>
            {view.columns.map((c, i) => (
              <th key={`${c}-${i}`} scope="col">
                {c}
              </th>
            ))}
            <th scope="col">Total</th>
            {grade ? <th scope="col">Grade</th> : null}
            {remark ? <th scope="col">Remark</th> : null}
            {teacher ? <th scope="col">Teacher</th> : null}
            {comment ? <th scope="col">Teacher comment</th> : null}
          </tr>
        </thead>
        <tbody>
          {view.rows.map((r) => (
            <tr key={r.id}>
              <th scope="row">{r.name}</th>
              {r.cells.map((c, i) => (
                <td key={i}>{c}</td>
              ))}
              <td>{r.total}</td>
              {grade ? <td>{r.grade}</td> : null}
              {remark ? <td>{r.remark}</td> : null}
              {teacher ? <td>{r.teacher || '—'}</td> : null}
              {comment ? <td>{r.comment ? sentenceCase(r.comment) : '—'}</td> : null}
            </tr>
          ))}
        </tbody>
        <tfoot>
          {(
            [
              ['Total Marks Scored', String(view.totals.scored)],
              ['Total Marks Obtainable', String(view.totals.obtainable)],
              ['Percentage', `${view.totals.percentage}%`],
            ] as const
          ).map(([label, value]) => (
            <tr key={label}>
              <th scope="row" colSpan={1 + view.columns.length}>
                {label}
              </th>
              <td colSpan={extra}>{value}</td>
            </tr>
          ))}
        </tfoot>
      </table>

      <CassNotes view={view} />
      <RatingTables view={view} />
      <div className={styles.ratingGrid}>
        {shows('grading', 'showRatingKey') ? (
          <KeyTable title="Keys to Rating" rows={view.prefs.ratingKeys} />
        ) : null}
        {shows('grading', 'showGradingSystem') ? (
          <KeyTable title="Grade System" rows={view.scale} />
        ) : null}
      </div>

      <section className={styles.remarks}>
        {showsBehaviouralNote(view) ? (
          <div>
            <h4>Behavioural Note</h4>
            <p>{sentenceCase(view.remarks.behavioralNote)}</p>
            {shows('administrativeDetailsSettings', 'showTeacherSignature') && signature ? (
              <img className={styles.signature} src={signature} alt="Class teacher's signature" />
            ) : null}
          </div>
        ) : null}
        {shows('remarksSettings', 'showAcademicSummary') ? (
          <div>
            <h4>Academic Summary</h4>
            <p>{sentenceCase(view.remarks.academicSummary)}</p>
            {shows('schoolDetailsSettings', 'showStamp') ? (
              <div className={styles.stamps}>
                <span>Signature and Stamp</span>
                {text(branding.signature) ? (
                  <img
                    className={styles.signature}
                    src={text(branding.signature)}
                    alt="Signature"
                  />
                ) : null}
                {text(branding.stamp) ? (
                  <img className={styles.signature} src={text(branding.stamp)} alt="Stamp" />
                ) : null}
              </div>
            ) : null}
          </div>
        ) : null}
        {shows('remarksSettings', 'showParentFeedback') ? (
          <div>
            <h4>Parent Feedback</h4>
            <p>{text(view.report.parentFeedback) || '—'}</p>
          </div>
        ) : null}
      </section>
    </article>
  );
}
