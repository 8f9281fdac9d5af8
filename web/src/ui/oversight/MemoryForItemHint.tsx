// "This has happened before": School Memory's thread about a record, shown where the record is
// dealt with.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { MEMORY_FOR_ITEM } from '../../sync/operations/schoolMemoryDocuments';
import { useIsOnline } from '../data/onlineFlag';
import { queryOrThrow } from '../data/serverCall';
import { formatDate } from '@tvh/common/dates/formatDate';
import { MemoryEntryView } from './MemoryEntryView';
import { kindLabelOf, type MemoryEntry, type MemoryThread } from './memoryTypes';
import { useMemoryAccess } from './useMemoryAccess';
import styles from './Oversight.module.css';

export const HINT_ENTRIES = 5;

export function MemoryForItemHint({ model, id }: { model: string; id: string | null }) {
  const client = useApolloClient();
  const online = useIsOnline();
  const { access } = useMemoryAccess();
  const [thread, setThread] = useState<MemoryThread | null>(null);
  const [open, setOpen] = useState<MemoryEntry | null>(null);

  useEffect(() => {
    if (!online || !id) return;
    let alive = true;
    queryOrThrow(client, MEMORY_FOR_ITEM, {
      model,
      id,
    }).then(
      (res) => alive && setThread(res.memoryForItem),
      // A hint that cannot be read is simply not shown.
      () => alive && setThread(null),
    );
    return () => {
      alive = false;
    };
  }, [client, online, model, id]);

  if (!online || !id || !thread?.entries?.length) return null;
  return (
    <aside className={styles.hint} aria-label="This has happened before">
      <strong>This has happened before</strong>
      {thread.note ? <p className={styles.muted}>{thread.note}</p> : null}
      <ul className={styles.hintList}>
        {thread.entries.slice(0, HINT_ENTRIES).map((entry) => (
          <li key={entry.id}>
            <button type="button" className={styles.linkButton} onClick={() => setOpen(entry)}>
              {formatDate(entry.occurredAt)} · {entry.kindLabel ?? kindLabelOf(entry.kind)}:{' '}
              {entry.title}
            </button>
            {entry.result ? <p className={styles.muted}>{entry.result}</p> : null}
          </li>
        ))}
      </ul>
      {open ? (
        <MemoryEntryView
          entry={open}
          isLead={access?.isLead ?? false}
          onClose={() => setOpen(null)}
          onChanged={(changed) => {
            setOpen(changed);
            setThread(
              (t) =>
                t && {
                  ...t,
                  entries: changed
                    ? t.entries.map((e) => (e.id === changed.id ? changed : e))
                    : t.entries.filter((e) => e.id !== open.id),
                },
            );
          }}
        />
      ) : null}
    </aside>
  );
}
