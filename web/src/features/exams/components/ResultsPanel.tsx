// Releasing an assessment's results, or holding them back until a date or until released.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import type { ExamResultsStatusAnswer } from '@/sync/answers.generated';
import { EXAM_RESULTS_STATUS, HOLD_EXAM_RESULTS, RELEASE_EXAM_RESULTS } from '../api/examDocuments';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { confirmAction, KitBadge, KitButton, KitField, KitInput } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import { actionErrorText } from './panelTexts';
import styles from '../pages/exams.module.css';

export interface ResultsStatus {
  examId: string;
  released: boolean;
  releasesOn?: string | null;
  releaseMode?: string | null;
  showScore?: boolean | null;
  submitted?: number | null;
}

/** The status as the panel reads it: the day results are held until is the exam's stored value. */
export function resultsStatusOf(
  answer: ExamResultsStatusAnswer['examResultsStatus'],
): ResultsStatus {
  const until = answer.releasesOn;
  return { ...answer, releasesOn: typeof until === 'string' && until ? until : null };
}

const whenText = (iso: string) =>
  new Date(iso).toLocaleString('en-GB', {
    weekday: 'short',
    day: 'numeric',
    month: 'short',
    hour: 'numeric',
    minute: '2-digit',
  });

export function statusText(s: ResultsStatus): string {
  if (s.released)
    return s.releaseMode === 'SCHEDULED' ? 'Released' : 'Shown when each student hands in';
  return s.releasesOn ? `Held until ${whenText(s.releasesOn)}` : 'Held until you release them';
}

export function explanationText(s: ResultsStatus): string {
  const base = s.released
    ? 'Students and parents can see scores for this exam in the apps, and students can open My results in the CBT.'
    : "Students see that they've handed in, but no scores. Scores also stay out of the student and parent apps until release.";
  return s.showScore === false
    ? `${base} Scores are switched off in this exam's settings, so students won't see them even after release.`
    : base;
}

export function releaseQuestion(submitted: number): string {
  return submitted > 0
    ? `Students who sat this exam (${counted(submitted, 'paper')} handed in so far) and their parents will be told, and can see their scores.`
    : 'Students will see their results as soon as they hand in.';
}

export function ResultsPanel({ examId, online }: { examId: string; online: boolean }) {
  const query = useQuery(EXAM_RESULTS_STATUS, {
    variables: { id: examId },
    skip: !online,
    fetchPolicy: 'cache-and-network',
  });
  const [release] = useServerMutation(RELEASE_EXAM_RESULTS);
  const [hold] = useServerMutation(HOLD_EXAM_RESULTS);
  const [running, setRunning] = useState(false);
  const [formOpen, setFormOpen] = useState(false);
  const [until, setUntil] = useState('');
  const [note, setNote] = useState<{ ok: boolean; text: string } | null>(null);

  if (!online)
    return (
      <section className={styles.section} aria-label="Results">
        <h2 className={styles.sectionTitle}>Results</h2>
        <p className={styles.note}>Needs a connection.</p>
      </section>
    );
  const answered = query.data?.examResultsStatus;
  if (!answered)
    return (
      <section className={styles.section} aria-label="Results">
        <p className={query.error ? styles.error : styles.note}>
          {query.error ? actionErrorText(query.error) : 'Loading…'}
        </p>
      </section>
    );
  const status = resultsStatusOf(answered);

  const act = async (work: () => Promise<string>) => {
    setRunning(true);
    setNote(null);
    try {
      setNote({ ok: true, text: await work() });
    } catch (err) {
      setNote({ ok: false, text: actionErrorText(err) });
    } finally {
      setRunning(false);
      await query.refetch().catch(() => undefined);
    }
  };

  const releaseNow = async () => {
    const yes = await confirmAction(releaseQuestion(Number(status.submitted ?? 0)), {
      confirmLabel: 'Release results',
    });
    if (!yes) return;
    await act(async () => {
      await release({ variables: { exam: examId, notify: true } });
      return 'Results released.';
    });
  };

  const holdResults = () =>
    act(async () => {
      const at = until ? new Date(until).toISOString() : null;
      await hold({ variables: { exam: examId, until: at } });
      setFormOpen(false);
      setUntil('');
      return at ? `Held until ${whenText(at)}.` : 'Results held until you release them.';
    });

  return (
    <section className={styles.section} aria-label="Results">
      <div className={styles.sectionHead}>
        <h2 className={styles.sectionTitle}>
          Results <KitBadge tone={status.released ? 'ok' : 'warn'}>{statusText(status)}</KitBadge>
        </h2>
        <span className={styles.cardActions}>
          {!status.released ? (
            <KitButton busy={running} onClick={() => void releaseNow()} busyLabel="Releasing…">
              Release results now
            </KitButton>
          ) : null}
          <KitButton kind="ghost" disabled={running} onClick={() => setFormOpen((v) => !v)}>
            {formOpen ? 'Cancel' : status.released ? 'Hold results' : 'Change hold'}
          </KitButton>
        </span>
      </div>
      {formOpen ? (
        <div className={styles.sectionHead}>
          <KitField label="Hold until (leave empty to hold until you release them)">
            <KitInput
              type="datetime-local"
              value={until}
              onChange={(e) => setUntil(e.target.value)}
            />
          </KitField>
          <KitButton busy={running} onClick={() => void holdResults()} busyLabel="Saving…">
            Hold results
          </KitButton>
        </div>
      ) : null}
      {note ? <p className={note.ok ? styles.note : styles.error}>{note.text}</p> : null}
      <p className={styles.note}>{explanationText(status)}</p>
    </section>
  );
}
