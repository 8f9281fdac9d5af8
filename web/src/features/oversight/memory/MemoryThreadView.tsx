// One recurring problem: every entry about it in order, what was tried marked.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { MEMORY_THREAD } from '../api/schoolMemoryDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { KitBadge, KitButton } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { kindLabelOf, TRIED_KINDS, type MemoryEntry, type MemoryThread } from '@/ui/oversight';
import styles from './SchoolMemory.module.css';

export function MemoryThreadView({
  threadKey,
  version,
  onBack,
  onAddTried,
  onOpen,
}: {
  threadKey: string;
  /** Raised by the page after a change, to read the thread again. */
  version: number;
  onBack: () => void;
  onAddTried: (thread: MemoryThread | null) => void;
  onOpen: (entry: MemoryEntry) => void;
}) {
  const client = useApolloClient();
  const [thread, setThread] = useState<MemoryThread | null>(null);
  const [error, setError] = useState<string | null>(null);

  const read = useCallback(async () => {
    try {
      const res = await queryOrThrow(client, MEMORY_THREAD, {
        key: threadKey,
      });
      setThread(res.memoryThread);
      setError(null);
    } catch (err) {
      // A failed read says why instead of "Loading…" for ever.
      setError((err as Error).message);
    }
  }, [client, threadKey]);

  useEffect(() => {
    void read();
  }, [read, version]);

  return (
    <div className={styles.thread}>
      <div className={styles.threadActions}>
        <KitButton kind="ghost" onClick={onBack}>
          Back to recurring problems
        </KitButton>
        <KitButton onClick={() => onAddTried(thread)}>Add what was tried</KitButton>
      </div>
      {error ? <p className={styles.error}>{error}</p> : null}
      {!thread && !error ? <p className={styles.muted}>Loading…</p> : null}
      {thread ? (
        <>
          <h2 className={styles.threadTitle}>{thread.title}</h2>
          {thread.note ? <p className={styles.muted}>{thread.note}</p> : null}
          <ol className={styles.timeline} aria-label="Timeline">
            {thread.entries.map((entry) => {
              const tried = TRIED_KINDS.includes(entry.kind);
              return (
                <li key={entry.id} className={tried ? styles.tried : undefined}>
                  <span className={styles.muted}>
                    {formatDate(entry.occurredAt)} · {entry.kindLabel ?? kindLabelOf(entry.kind)}
                  </span>
                  {tried ? <KitBadge tone="info">Tried</KitBadge> : null}
                  <button type="button" className={styles.linkButton} onClick={() => onOpen(entry)}>
                    {entry.title}
                  </button>
                  {entry.result ? (
                    <p>How it turned out: {entry.result}</p>
                  ) : entry.excerpt ? (
                    <p className={styles.muted}>{entry.excerpt}</p>
                  ) : null}
                </li>
              );
            })}
          </ol>
        </>
      ) : null}
    </div>
  );
}
