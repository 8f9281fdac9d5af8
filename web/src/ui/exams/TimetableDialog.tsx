// The exam timetable as an overlay, offered where upcoming exams are listed.
import { useQuery } from '@apollo/client';
import { X } from 'lucide-react';
import { useMemo } from 'react';
import { EXAM_TIMETABLE } from '../../sync/operations/examDocuments';
import { examTimetableOf } from './examTimetableAnswer';
import { TimetableView } from './TimetableView';
import styles from './ExamTimetable.module.css';

export function TimetableDialog({
  examId,
  title,
  onClose,
}: {
  examId: string | null | undefined;
  title?: string | null;
  onClose: () => void;
}) {
  const { data, loading, error } = useQuery(EXAM_TIMETABLE, {
    // Not asked without an exam.
    variables: { id: examId ?? '' },
    skip: !examId,
    fetchPolicy: 'cache-and-network',
  });
  const answered = data?.examTimetable;
  const timetable = useMemo(() => (answered ? examTimetableOf(answered) : null), [answered]);
  let body;
  if (loading && !timetable) body = <p className={styles.note}>Loading the timetable…</p>;
  else if (error && !timetable)
    body = <p className={styles.error}>{error.message || "Couldn't load the timetable."}</p>;
  else if (!timetable) body = <p className={styles.error}>Couldn&apos;t load the timetable.</p>;
  else
    body = (
      <>
        {timetable.problems.length ? (
          <div className={styles.problems}>
            <p>Before it can be published:</p>
            <ul>
              {timetable.problems.map((p) => (
                <li key={p}>{p}</li>
              ))}
            </ul>
          </div>
        ) : null}
        <TimetableView timetable={timetable} />
      </>
    );
  return (
    <div
      className={styles.overlay}
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) onClose();
      }}
    >
      <div
        className={styles.dialog}
        role="dialog"
        aria-modal="true"
        aria-label={title || 'Exam timetable'}
      >
        <header className={styles.head}>
          <h2 className={styles.title}>{title || 'Exam timetable'}</h2>
          <button type="button" className={styles.close} aria-label="Close" onClick={onClose}>
            <X size={18} aria-hidden />
          </button>
        </header>
        {body}
      </div>
    </div>
  );
}
