// Teachers' excuse requests for missed lessons, each answered with an optional note.
import { useApolloClient, useQuery } from '@apollo/client';
import { useState } from 'react';
import { REVIEW_PERIOD_EXCUSE, STAFF_ACCOUNTABILITY_TODAY } from '../api/oversightDocuments';
import { KitButton, KitField, KitTextArea, useNotify } from '@/ui/kit';
import { localDate } from '../oversight/formats';
import { statusText } from '../oversight/labels';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import styles from '../oversight/Oversight.module.css';
import type { Lesson } from './accountabilityTypes';
import { lessonLabel, personName } from './lessonText';

function ExcuseCard({ lesson, onAnswered }: { lesson: Lesson; onAnswered: () => void }) {
  const client = useApolloClient();
  const notify = useNotify();
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const answer = async (approve: boolean) => {
    setBusy(true);
    try {
      const trimmed = note.trim();
      await mutateOrThrow(client, REVIEW_PERIOD_EXCUSE, {
        periodAttendance: lesson.id,
        approve,
        note: trimmed || null,
      });
      notify('success', approve ? 'Lesson excused.' : 'Excuse declined.');
      onAnswered();
    } catch (err) {
      notify('error', serverErrorText(err, "Couldn't save."));
    } finally {
      setBusy(false);
    }
  };
  return (
    <li className={styles.card}>
      <span
        className={styles.cardHead}
      >{`${personName(lesson.teacher)} — ${lessonLabel(lesson)}`}</span>
      <span className={styles.meta}>
        {[localDate(lesson.date), lesson.timeStart, statusText(lesson.status)]
          .filter(Boolean)
          .join(' · ')}
      </span>
      <span>{`“${lesson.excuse?.reason ?? ''}”`}</span>
      <KitField label="Note to the teacher (optional)">
        <KitTextArea rows={2} value={note} onChange={(e) => setNote(e.target.value)} />
      </KitField>
      <div className={styles.actions}>
        <KitButton busy={busy} onClick={() => void answer(true)}>
          Excuse it
        </KitButton>
        <KitButton kind="ghost" busy={busy} onClick={() => void answer(false)}>
          Decline
        </KitButton>
      </div>
    </li>
  );
}

export function ExcusesTab() {
  const read = useQuery(STAFF_ACCOUNTABILITY_TODAY, {
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
  });
  const waiting = read.data?.staffAccountabilityToday?.pendingExcuses;
  if (read.error && !waiting)
    return (
      <p className={styles.error} role="alert">
        {read.error.message}
      </p>
    );
  if (!waiting) return <p className={styles.note}>Loading…</p>;
  if (!waiting.length) return <p className={styles.note}>No excuses waiting.</p>;
  return (
    <ul className={styles.cards}>
      {waiting.map((l) => (
        <ExcuseCard
          key={l.id}
          lesson={l}
          onAnswered={() => void read.refetch().catch(() => undefined)}
        />
      ))}
    </ul>
  );
}
