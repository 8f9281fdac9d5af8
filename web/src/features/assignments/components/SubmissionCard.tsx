// One student's submission: a head that folds the card, and inside it the files, the answers
// marked against the key, the automatic score, the grade and the comments.
import { useState } from 'react';
import { KitButton, KitInput, readableInk } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { displayName } from '@tvh/common/naming/personName';
import { StudentAvatar } from '@/ui/students/StudentAvatar';
import { submissionStatusLook } from '../model/assignmentLabels';
import { idOf } from '../model/submissionSummary';
import { ResourceLink } from './ResourceLink';
import { SubmissionComments } from './SubmissionComments';
import styles from './SubmissionCard.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- the server's answer is loose JSON */
type Loose = Record<string, any>;

const plain = (v: unknown) =>
  String(v ?? '')
    .replace(/<[^>]*>/g, '')
    .trim();

/** " ✓" or " ✗" for an answer a machine can mark; nothing for written answers. */
function markOf(q: Loose, given: unknown): string {
  if (q.questionType !== 'MCQ' && q.questionType !== 'TRUE_FALSE') return '';
  return plain(given).toLowerCase() === plain(q.answer).toLowerCase() ? ' ✓' : ' ✗';
}

const hhmm = (v: unknown) =>
  new Date(v as string).toLocaleTimeString('en-GB', { hour: '2-digit', minute: '2-digit' });

export interface SubmissionCardProps {
  assignment: Loose;
  submission: Loose;
  maxScore: number;
  /** The teacher's controls (grade, comments); the read-only view shows the work alone. */
  teacher: boolean;
  isOnline: boolean;
  /** Saves the student's grade; resolves whether it was saved. */
  onGrade: (studentId: string, score: string, feedback: string) => Promise<boolean>;
  onChanged: (submission: Loose) => void;
}

export function SubmissionCard({
  assignment: a,
  submission: s,
  maxScore,
  teacher,
  isOnline,
  onGrade,
  onChanged,
}: SubmissionCardProps) {
  const [open, setOpen] = useState(false);
  const [score, setScore] = useState('');
  const [feedback, setFeedback] = useState('');
  const [saving, setSaving] = useState(false);
  const student: Loose = s.student && typeof s.student === 'object' ? s.student : {};
  const studentId = idOf(s.student ?? s.studentId);
  const name = student.firstName || student.lastName ? displayName(student) : '—';
  const entry = (a.gradeEntries ?? []).find((e: Loose) => idOf(e.student) === studentId) as
    | Loose
    | undefined;
  const look = submissionStatusLook(s.status);
  const questions: Loose[] = Array.isArray(a.questions) ? a.questions : [];
  const answers: Loose = s.answers && typeof s.answers === 'object' ? s.answers : {};
  const files: Loose[] = Array.isArray(s.files) ? s.files : [];

  const grade = async () => {
    setSaving(true);
    try {
      if (await onGrade(studentId, score, feedback)) {
        setScore('');
        setFeedback('');
      }
    } finally {
      setSaving(false);
    }
  };

  return (
    <li className={styles.card} aria-label={name}>
      <button
        type="button"
        className={styles.head}
        aria-expanded={open}
        onClick={() => setOpen((on) => !on)}
      >
        <StudentAvatar student={student} />
        <span className={styles.name}>{name}</span>
        <span className={styles.muted}>
          {s.submittedAt
            ? `${formatDate(s.submittedAt)} at ${hhmm(s.submittedAt)}`
            : 'Not submitted'}
        </span>
        {s.isLate ? <span className={styles.late}>Late</span> : null}
        <span
          className={styles.badge}
          style={{ color: readableInk(look.color), background: `${look.color}1a` }}
        >
          {look.label}
        </span>
        {entry ? (
          <span className={styles.score}>
            {entry.score}/{entry.maxScore ?? maxScore}
            {Number.isFinite(Number(entry.percentage))
              ? ` · ${Math.round(Number(entry.percentage))}%`
              : ''}
          </span>
        ) : null}
      </button>
      {open ? (
        <div className={styles.body}>
          {files.length ? (
            <section>
              <h3 className={styles.label}>Submitted Files</h3>
              <ul className={styles.plainList}>
                {files.map((f, i) => (
                  <li key={i}>
                    📎 <ResourceLink resource={{ name: f.name ?? '', url: f.url ?? '' }} />
                  </li>
                ))}
              </ul>
            </section>
          ) : null}
          {Object.keys(answers).length ? (
            <section>
              <h3 className={styles.label}>Answers</h3>
              <ol className={styles.answers}>
                {questions.map((q, i) => {
                  const given = answers[q.id];
                  return (
                    <li key={q.id ?? i}>
                      <span className={styles.muted}>{plain(q.question)}</span>
                      <div>
                        {plain(given) || 'No answer'}
                        <span aria-label="mark">{markOf(q, given)}</span>
                      </div>
                    </li>
                  );
                })}
              </ol>
            </section>
          ) : null}
          {s.autoScore != null ? (
            <p>
              <span className={styles.label}>Auto-score</span> {s.autoScore}/{maxScore}
            </p>
          ) : null}
          <section>
            <h3 className={styles.label}>Grade</h3>
            {entry?.gradeId?.id ? (
              <span className={styles.linked} title={`Grade doc: ${entry.gradeId.id}`}>
                ✓ Grade linked
              </span>
            ) : null}
            {entry ? (
              <p>
                {entry.score} / {entry.maxScore ?? maxScore}
                {Number.isFinite(Number(entry.percentage))
                  ? ` · ${Math.round(Number(entry.percentage))}%`
                  : ''}
                {entry.feedback ? ` · ${entry.feedback}` : ''}
              </p>
            ) : null}
            {teacher ? (
              <div className={styles.row}>
                <KitInput
                  type="number"
                  min={0}
                  max={maxScore}
                  aria-label={`Score for ${name}`}
                  placeholder={entry ? `Update (${entry.score})` : `Score /${maxScore}`}
                  value={score}
                  onChange={(e) => setScore(e.target.value)}
                />
                <KitInput
                  aria-label={`Feedback for ${name}`}
                  placeholder={entry ? 'Update feedback' : 'Feedback'}
                  value={feedback}
                  onChange={(e) => setFeedback(e.target.value)}
                />
                <KitButton
                  busy={saving}
                  disabled={!isOnline || score.trim() === ''}
                  onClick={() => void grade()}
                >
                  {entry ? 'Update' : 'Grade'}
                </KitButton>
              </div>
            ) : null}
          </section>
          {teacher && isOnline ? (
            <SubmissionComments assignmentId={String(a.id)} submission={s} onChanged={onChanged} />
          ) : null}
        </div>
      ) : null}
    </li>
  );
}
