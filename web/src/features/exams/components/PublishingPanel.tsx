// Publishing an assessment's timetable to students, parents and staff. All on the server: the
// panel reads the server's state again after every action.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { EXAM_TIMETABLE } from '@/sync/operations/examDocuments';
import { PUBLISH_EXAM, UNPUBLISH_EXAM } from '../api/examDocuments';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { TimetableView } from '@/ui/exams';
import { examTimetableOf } from '@/ui/exams/examTimetableAnswer';
import { type ExamTimetable } from '@tvh/common/exams/examTimetable';
import { confirmAction, KitBadge, KitButton } from '@/ui/kit';
import { actionErrorText } from './panelTexts';
import styles from '../pages/exams.module.css';

const dayText = (iso: string) =>
  new Date(iso).toLocaleDateString('en-GB', { day: 'numeric', month: 'short', year: 'numeric' });

export function publishingNote(t: ExamTimetable): string {
  if (t.isPublished && t.announcedOn)
    return `Students, parents and staff were told on ${dayText(t.announcedOn)}. They are told again if the timetable changes.`;
  if (t.isPublished)
    return 'Students, parents and staff will be told two weeks before the first paper, and again if the timetable changes.';
  return 'Publish when every question set is submitted and each paper has its date and time. Everyone is then told (at once if it starts within two weeks).';
}

export function PublishingPanel({ examId, online }: { examId: string; online: boolean }) {
  const query = useQuery(EXAM_TIMETABLE, {
    variables: { id: examId },
    skip: !online,
    fetchPolicy: 'cache-and-network',
  });
  const [publish] = useServerMutation(PUBLISH_EXAM);
  const [unpublish] = useServerMutation(UNPUBLISH_EXAM);
  const [running, setRunning] = useState<'publish' | 'unpublish' | null>(null);
  const [note, setNote] = useState<{ ok: boolean; text: string } | null>(null);

  if (!online)
    return (
      <section className={styles.section} aria-label="Publishing">
        <h2 className={styles.sectionTitle}>Publishing and the exam timetable</h2>
        <p className={styles.note}>Needs a connection.</p>
      </section>
    );
  const answered = query.data?.examTimetable;
  if (!answered)
    return (
      <section className={styles.section} aria-label="Publishing">
        <p className={query.error ? styles.error : styles.note}>
          {query.error ? query.error.message || "Couldn't load." : 'Loading…'}
        </p>
      </section>
    );
  const timetable = examTimetableOf(answered);

  const run = async (what: 'publish' | 'unpublish') => {
    setRunning(what);
    setNote(null);
    try {
      await (what === 'publish' ? publish : unpublish)({ variables: { id: examId } });
      if (what === 'publish') setNote({ ok: true, text: 'Published.' });
    } catch (err) {
      setNote({ ok: false, text: actionErrorText(err) });
    } finally {
      setRunning(null);
      await query.refetch().catch(() => undefined);
    }
  };

  const moveBack = async () => {
    const yes = await confirmAction(
      timetable.announcedOn
        ? 'Students, parents and staff were already told about this exam. They will be told the timetable was withdrawn.'
        : 'The timetable will be hidden from students and parents until you publish again.',
      { confirmLabel: 'Move to draft' },
    );
    if (yes) await run('unpublish');
  };

  return (
    <section className={styles.section} aria-label="Publishing">
      <div className={styles.sectionHead}>
        <h2 className={styles.sectionTitle}>
          Exam timetable{' '}
          <KitBadge tone={timetable.isPublished ? 'ok' : 'warn'}>
            {timetable.isPublished ? 'Published' : 'Draft'}
          </KitBadge>
        </h2>
        {timetable.isPublished ? (
          <KitButton kind="danger" busy={running !== null} onClick={() => void moveBack()}>
            {running === 'unpublish' ? 'Moving…' : 'Move back to draft'}
          </KitButton>
        ) : (
          <KitButton
            busy={running !== null}
            disabled={timetable.problems.length > 0}
            onClick={() => void run('publish')}
          >
            {running === 'publish' ? 'Publishing…' : 'Publish exam'}
          </KitButton>
        )}
      </div>
      <p className={styles.note}>{publishingNote(timetable)}</p>
      {note ? <p className={note.ok ? styles.note : styles.error}>{note.text}</p> : null}
      {timetable.problems.length ? (
        <ul className={styles.error}>
          {timetable.problems.map((p) => (
            <li key={p}>{p}</li>
          ))}
        </ul>
      ) : null}
      <TimetableView timetable={timetable} />
    </section>
  );
}
