// The queue of open flags raised against single questions of stored sets, resolved with an
// optional note.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { RESOLVE_QUESTION_FLAG } from '../api/questionReviewDocuments';
import { Spinner } from '@/ui/channel';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, KitField, KitInput, KitPage, useNotify } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { withoutTags } from '@tvh/common/questionSets/questionRules';
import { type QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { openFlagEntries, shortText, type FlagEntry } from '../review/paperReview';
import styles from '../review/PaperReview.module.css';

export function FlaggedQuestionsPage() {
  const client = useApolloClient();
  const notify = useNotify();
  const engine = useOptionalSyncEngine();
  const { items, loading, error, firstReadDone, reload } = useLoadFromDB<QuestionSet>({
    store: 'questions_with_details',
    filters: { hasOpenFlags: 1 },
    pageSize: 50,
  });
  const [notes, setNotes] = useState<Record<string, string>>({});
  const [busy, setBusy] = useState<string | null>(null);
  const entries = openFlagEntries(items);

  const resolve = async (entry: FlagEntry) => {
    setBusy(entry.key);
    try {
      const answer = await mutateOrThrow(client, RESOLVE_QUESTION_FLAG, {
        input: {
          subQuestionId: entry.question.id,
          flagId: entry.flag.id,
          resolutionNote: notes[entry.key] ?? '',
        },
      });
      const result = answer.resolveQuestionFlag as { success?: boolean; message?: string } | null;
      if (!result?.success) notify('error', result?.message ?? 'Could not resolve the flag.');
    } catch (err) {
      notify('error', err instanceof Error ? err.message : String(err));
    } finally {
      setBusy(null);
      // The set changed on the server: bring it here before reading the list again.
      await engine?.syncOne('questions').catch(() => false);
      await reload();
    }
  };

  let body;
  if (error) body = <p role="alert">Couldn&apos;t load flagged questions. Please try again.</p>;
  else if (!items.length && (loading || !firstReadDone))
    body = (
      <p>
        <Spinner /> Loading flagged questions…
      </p>
    );
  else if (!entries.length) body = <p className={styles.meta}>No open question flags.</p>;
  else
    body = (
      <div className={styles.list}>
        {entries.map((entry) => (
          <article key={entry.key} className={styles.entry} aria-label={`Flag ${entry.key}`}>
            <p className={styles.title}>
              {titleCase(entry.set.subject?.name ?? '')} — {entry.set.paper ?? ''}
            </p>
            <p>{shortText(withoutTags(entry.question.question))}</p>
            <p className={styles.meta}>
              {entry.flag.context ?? ''}
              {entry.flag.comment ? ` "${entry.flag.comment}"` : ''}
            </p>
            <div className={styles.entryActions}>
              <KitField label="Resolution note (optional)">
                <KitInput
                  value={notes[entry.key] ?? ''}
                  onChange={(e) => setNotes((n) => ({ ...n, [entry.key]: e.target.value }))}
                />
              </KitField>
              <KitButton busy={busy !== null} onClick={() => void resolve(entry)}>
                Resolve
              </KitButton>
            </div>
          </article>
        ))}
      </div>
    );
  return (
    <KitPage title="Flagged Questions" hint={entries.length ? `${entries.length} open` : undefined}>
      {body}
    </KitPage>
  );
}
