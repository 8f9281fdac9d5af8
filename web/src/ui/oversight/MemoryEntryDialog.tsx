// The School Memory entry form: a new entry (maybe about a record, maybe in a thread) or a
// change to an existing one.
import { useState } from 'react';
import { SAVE_MEMORY_ENTRY } from '../../sync/operations/schoolMemoryDocuments';
import { KitField, KitInput, KitModal, KitSelect } from '../kit';
import { RichTextEditor } from '../richtext';
import {
  KINDS_WITH_RESULT,
  MEMORY_KIND_LABELS,
  MEMORY_VISIBILITY_LABELS,
  type MemoryDefaults,
  type MemoryEntry,
  type MemoryKind,
  type MemoryRef,
  type MemoryVisibility,
  memoryKindOf,
  memoryVisibilityOf,
} from './memoryTypes';
import { useToastedMutation } from '../data/useServerMutation';
import styles from './Oversight.module.css';

export interface MemoryEntryDialogProps {
  /** The entry to change; none for a new one. */
  entry?: MemoryEntry | null;
  defaults?: MemoryDefaults;
  /** The record a new entry is about. */
  about?: MemoryRef | null;
  /** The thread a new entry joins. */
  threadKey?: string | null;
  isLead: boolean;
  onClose: () => void;
  onSaved: (entry: MemoryEntry) => void;
}

/** "attendance, exams," → ["attendance", "exams"]. */
export function splitTags(text: string): string[] {
  return text
    .split(',')
    .map((t) => t.trim())
    .filter(Boolean);
}

export function MemoryEntryDialog({
  entry = null,
  defaults = {},
  about = null,
  threadKey = null,
  isLead,
  onClose,
  onSaved,
}: MemoryEntryDialogProps) {
  const send = useToastedMutation();
  const [kind, setKind] = useState<MemoryKind>(
    memoryKindOf(entry?.kind) ?? defaults.kind ?? 'NOTE',
  );
  const [title, setTitle] = useState(entry?.title ?? defaults.title ?? '');
  const [body, setBody] = useState(entry?.body ?? defaults.body ?? '');
  const [result, setResult] = useState(entry?.result ?? '');
  const [tags, setTags] = useState((entry?.tags ?? []).join(', '));
  const [visibility, setVisibility] = useState<MemoryVisibility>(
    memoryVisibilityOf(entry?.visibility) ?? defaults.visibility ?? 'ALL_STAFF',
  );
  const [saving, setSaving] = useState(false);
  const withResult = KINDS_WITH_RESULT.includes(kind);

  const save = async () => {
    const input: Record<string, unknown> = {
      id: entry?.id ?? null,
      kind,
      title: title.trim(),
      body,
      tags: splitTags(tags),
      result: withResult && result.trim() ? result.trim() : null,
    };
    // Only leads choose who can see an entry; for others the server's default applies.
    if (isLead) input.visibility = visibility;
    // What a new entry is about and its thread are set once, when it is written.
    if (!entry) {
      if (about) input.about = { model: about.model, id: about.id, label: about.label };
      if (threadKey) input.threadKey = threadKey;
    }
    setSaving(true);
    const data = await send(SAVE_MEMORY_ENTRY, { input }, 'Saved to School Memory');
    setSaving(false);
    if (data?.saveMemoryEntry) onSaved(data.saveMemoryEntry);
  };

  return (
    <KitModal
      title={entry ? 'Change entry' : 'Save to School Memory'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={title.trim() !== ''}
    >
      <div className={styles.form}>
        <KitField label="What kind of entry">
          <KitSelect
            value={kind}
            options={MEMORY_KIND_LABELS}
            onChange={(e) => setKind(e.target.value as MemoryKind)}
          />
        </KitField>
        <KitField label="Title">
          <KitInput value={title} maxLength={200} onChange={(e) => setTitle(e.target.value)} />
        </KitField>
        <div className={styles.editorField}>
          <span className={styles.fieldLabel}>What happened, what was decided or learned</span>
          <RichTextEditor
            state={body}
            onChange={setBody}
            placeholder="Write it so someone new to the school can follow it"
          />
        </div>
        {withResult ? (
          <KitField
            label="How it turned out"
            hint="Optional, one line. Shown next to it in recurring problems."
          >
            <KitInput value={result} maxLength={500} onChange={(e) => setResult(e.target.value)} />
          </KitField>
        ) : null}
        <KitField label="Tags" hint="Separated by commas, e.g. attendance, exams.">
          <KitInput value={tags} onChange={(e) => setTags(e.target.value)} />
        </KitField>
        {isLead ? (
          <KitField label="Who can see it">
            <KitSelect
              value={visibility}
              options={MEMORY_VISIBILITY_LABELS}
              onChange={(e) => setVisibility(e.target.value as MemoryVisibility)}
            />
          </KitField>
        ) : null}
      </div>
    </KitModal>
  );
}
