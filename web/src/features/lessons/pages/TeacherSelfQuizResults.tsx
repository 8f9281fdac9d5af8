// "Self-Quiz Results": the students' own quizzes on a class's key points and lesson notes, read
// from the server, a card an attempt that unfolds its answers.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { GET_CLASS_SELF_QUIZ_ATTEMPTS } from '../api/lessonNoteDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { KitField, KitPage, KitSelect } from '@/ui/kit';
import { LessonPicker, type LessonChoice } from '../components/LessonPicker';
import { useTeacherTeachingOptions } from '../hooks/useTeacherTeachingOptions';
import { answerLine, attemptLine, QUIZ_WEEKS, scoreLine } from '../notes/selfQuiz';
import styles from '../components/LessonNotes.module.css';

type Row = Record<string, unknown>;

export function TeacherSelfQuizResults() {
  const client = useApolloClient();
  const options = useTeacherTeachingOptions();
  const [choice, setChoice] = useState<LessonChoice | null>(null);
  const [week, setWeek] = useState('');
  const [attempts, setAttempts] = useState<Row[]>([]);
  const [loading, setLoading] = useState(false);
  const [open, setOpen] = useState<string | null>(null);
  const choose = useCallback((c: LessonChoice | null) => setChoice(c), []);

  useEffect(() => {
    setAttempts([]);
    setOpen(null);
    if (!choice) return;
    let live = true;
    setLoading(true);
    queryOrThrow(client, GET_CLASS_SELF_QUIZ_ATTEMPTS, {
      classSection: choice.classSection,
      subject: choice.subject,
      term: choice.term,
      ...(week ? { weekNumber: Number(week) } : {}),
    })
      .then((data) => live && setAttempts(data.classSelfQuizAttempts ?? []))
      .catch(() => live && setAttempts([]))
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [client, choice, week]);

  return (
    <KitPage title="Self-Quiz Results">
      <div className={styles.panel}>
        <LessonPicker options={options} onChoose={choose} />
        <KitField label="Week (optional)">
          <KitSelect
            value={week}
            placeholder="All weeks"
            options={Array.from(
              { length: QUIZ_WEEKS },
              (_, i) => [String(i + 1), `Week ${i + 1}`] as const,
            )}
            onChange={(e) => setWeek(e.target.value)}
          />
        </KitField>
      </div>
      {!choice ? null : loading ? (
        <p className={styles.muted}>Loading attempts…</p>
      ) : attempts.length === 0 ? (
        <p className={styles.empty}>No self-quiz attempts yet for this class/subject/term.</p>
      ) : (
        <ul className={styles.attempts}>
          {attempts.map((a) => {
            const id = String(a.id);
            const student = (a.student ?? {}) as Row;
            const name =
              `${String(student.firstName ?? '')} ${String(student.lastName ?? '')}`.trim();
            const questions = Array.isArray(a.questions) ? (a.questions as Row[]) : [];
            return (
              <li key={id}>
                <button
                  type="button"
                  className={styles.card}
                  aria-expanded={open === id}
                  onClick={() => setOpen(open === id ? null : id)}
                >
                  <span className={styles.cardHead}>
                    <strong>{name}</strong>
                    <span>{scoreLine(a.score, a.totalQuestions)}</span>
                  </span>
                  <span className={styles.snippet}>{attemptLine(a)}</span>
                </button>
                {open === id ? (
                  <ol className={styles.answers}>
                    {questions.map((q, i) => (
                      <li key={i} className={q.isCorrect === true ? styles.right : styles.wrong}>
                        <span>{String(q.question ?? '')}</span>
                        <span>{answerLine(q)}</span>
                      </li>
                    ))}
                  </ol>
                ) : null}
              </li>
            );
          })}
        </ul>
      )}
    </KitPage>
  );
}
