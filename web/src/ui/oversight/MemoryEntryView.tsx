// One School Memory entry: its text, where it came from, its earlier versions, and what the
// server lets the reader do with it.
import { useState } from 'react';
import {
  DELETE_MEMORY_ENTRY,
  PIN_MEMORY_ENTRY,
  SET_MEMORY_ENTRY_VISIBILITY,
} from '../../sync/operations/schoolMemoryDocuments';
import { confirmAction, KitBadge, KitButton, KitModal } from '../kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { RenderHTML } from '../richtext';
import { MemoryEntryDialog } from './MemoryEntryDialog';
import { kindLabelOf, visibilityLabelOf, type MemoryEntry } from './memoryTypes';
import { useToastedMutation } from '../data/useServerMutation';
import styles from './Oversight.module.css';

export interface MemoryEntryViewProps {
  entry: MemoryEntry;
  isLead: boolean;
  onClose: () => void;
  /** The entry as changed, or null once removed. */
  onChanged: (entry: MemoryEntry | null) => void;
  /** Opens the entry's thread; without it the button is not offered. */
  onThread?: (key: string) => void;
}

const possessive = (name: string | null) => (name ? `${name}'s` : 'a');

export function MemoryEntryView({
  entry,
  isLead,
  onClose,
  onChanged,
  onThread,
}: MemoryEntryViewProps) {
  const send = useToastedMutation();
  const [editing, setEditing] = useState(false);
  const [showVersions, setShowVersions] = useState(false);
  const [busy, setBusy] = useState(false);

  const change = async <T extends Record<string, unknown>>(
    run: () => Promise<T | null>,
    pick: (data: T) => MemoryEntry | null | undefined,
  ) => {
    setBusy(true);
    const data = await run();
    setBusy(false);
    const changed = data ? pick(data) : null;
    if (changed) onChanged(changed);
  };

  const togglePin = () =>
    change(
      () =>
        send(
          PIN_MEMORY_ENTRY,
          { id: entry.id, pinned: !entry.pinned },
          entry.pinned ? 'Unpinned' : 'Pinned',
        ),
      (d) => d.pinMemoryEntry,
    );

  const toggleVisibility = () =>
    change(
      () =>
        send(
          SET_MEMORY_ENTRY_VISIBILITY,
          { id: entry.id, visibility: entry.visibility === 'LEADS' ? 'ALL_STAFF' : 'LEADS' },
          'Saved',
        ),
      (d) => d.setMemoryEntryVisibility,
    );

  const remove = async () => {
    const sure = await confirmAction('Remove this entry from School Memory?', {
      confirmLabel: 'Remove',
    });
    if (!sure) return;
    setBusy(true);
    const data = await send(DELETE_MEMORY_ENTRY, { id: entry.id }, 'Removed');
    setBusy(false);
    if (data) onChanged(null);
  };

  const versions = entry.history.filter((v) => !!v).reverse();
  const links = entry.links.filter((l) => !!l);

  return (
    <>
      <KitModal title={entry.title} onClose={onClose}>
        <p className={styles.entryLine}>
          <KitBadge tone="info">{entry.kindLabel ?? kindLabelOf(entry.kind)}</KitBadge>{' '}
          {formatDate(entry.occurredAt)} · {entry.author?.name ?? 'School records'} ·{' '}
          {visibilityLabelOf(entry.visibility)}
          {entry.pinned ? ' · Pinned' : ''}
        </p>
        {entry.body && entry.body.trim() ? (
          <RenderHTML text={entry.body} className={styles.entryBody} />
        ) : (
          <p className={styles.muted}>No text.</p>
        )}
        {entry.result ? (
          <p>
            <strong>How it turned out:</strong> {entry.result}
          </p>
        ) : null}
        {entry.tags?.length ? (
          <p className={styles.tags}>
            {entry.tags.map((tag) => (
              <KitBadge key={tag}>{tag}</KitBadge>
            ))}
          </p>
        ) : null}
        {links.length ? (
          <p className={styles.muted}>From: {links.map((l) => l.label ?? l.model).join(', ')}</p>
        ) : null}
        <div className={styles.actions}>
          {entry.threadKey && onThread ? (
            <KitButton kind="ghost" onClick={() => onThread(entry.threadKey as string)}>
              Every time this happened
            </KitButton>
          ) : null}
          {entry.canEdit ? (
            <KitButton kind="ghost" disabled={busy} onClick={() => setEditing(true)}>
              Change
            </KitButton>
          ) : null}
          {isLead ? (
            <>
              <KitButton kind="ghost" busy={busy} onClick={() => void togglePin()}>
                {entry.pinned ? 'Unpin' : 'Pin: read this first'}
              </KitButton>
              <KitButton kind="ghost" busy={busy} onClick={() => void toggleVisibility()}>
                {entry.visibility === 'LEADS' ? 'Show to all staff' : 'Keep to admin and leads'}
              </KitButton>
            </>
          ) : null}
          {entry.canEdit ? (
            <KitButton kind="danger" busy={busy} onClick={() => void remove()}>
              Remove
            </KitButton>
          ) : null}
        </div>
        {versions.length ? (
          <div className={styles.versions}>
            <button
              type="button"
              className={styles.linkButton}
              onClick={() => setShowVersions((v) => !v)}
            >
              {showVersions ? 'Hide' : 'Show'} earlier versions ({versions.length})
            </button>
            {showVersions
              ? versions.map((v, i) => (
                  <div key={`${v.at}-${i}`} className={styles.version}>
                    <p className={styles.muted}>
                      Before {possessive(v.byName)} change on {formatDate(v.at, true)}
                    </p>
                    <strong>{v.title}</strong>
                    {v.body ? <RenderHTML text={v.body} className={styles.entryBody} /> : null}
                  </div>
                ))
              : null}
          </div>
        ) : null}
      </KitModal>
      {editing ? (
        <MemoryEntryDialog
          entry={entry}
          isLead={isLead}
          onClose={() => setEditing(false)}
          onSaved={(saved) => {
            setEditing(false);
            onChanged(saved);
          }}
        />
      ) : null}
    </>
  );
}
