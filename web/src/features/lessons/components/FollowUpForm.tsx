// Adding or changing a follow-up: what is to be done, by whom, and when to look at it again.
import { useState } from 'react';
import { SAVE_QUALITY_ACTION } from '../api/teachingQualityDocuments';
import { localDayKey, toDateOnly } from '@tvh/common/dates/utcDays';
import { KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import { RichTextEditor } from '@/ui/richtext';
import {
  followUpInput,
  type FollowUpForm as Form,
  type FollowUpSeed,
  type QualityAction,
} from '../quality/trackerModel';
import styles from './TeachingQuality.module.css';
import { useToastedMutation } from '@/ui/data/useServerMutation';

export interface QualityPerson {
  id: string;
  name: string;
  isTeacher: boolean;
}

export function FollowUpForm({
  editing,
  seed,
  isLead,
  people,
  onSaved,
  onClose,
}: {
  editing: QualityAction | null;
  seed: FollowUpSeed | null;
  isLead: boolean;
  people: readonly QualityPerson[];
  onSaved: () => void;
  onClose: () => void;
}) {
  const send = useToastedMutation();
  const [saving, setSaving] = useState(false);
  const [form, setForm] = useState<Form>(() => ({
    title: editing?.title ?? '',
    ownerId: editing?.ownerId ?? seed?.ownerId ?? '',
    day: toDateOnly(editing?.reviewDate) || localDayKey(),
    detail: editing?.detail ?? '',
  }));
  const about = editing?.contextLabel ?? seed?.about ?? '';
  const set = (patch: Partial<Form>) => setForm((f) => ({ ...f, ...patch }));

  const save = async () => {
    setSaving(true);
    const done = await send(
      SAVE_QUALITY_ACTION,
      { input: followUpInput(form, editing, seed) },
      editing ? 'Follow-up updated' : 'Follow-up added',
    );
    setSaving(false);
    if (done) onSaved();
  };

  return (
    <KitModal
      title={editing ? 'Edit follow-up' : 'Add a follow-up'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={!!form.title.trim() && !!form.day}
    >
      <div className={styles.stack}>
        {about ? <p className={styles.muted}>About {about}</p> : null}
        <KitField label="What is to be done">
          <KitInput
            value={form.title}
            maxLength={200}
            placeholder="Re-teach equivalent fractions with a worked example"
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        {isLead ? (
          <KitField label="Who will do it">
            <KitSelect
              value={form.ownerId}
              placeholder="Me"
              options={people.map((p) => [p.id, p.name] as const)}
              onChange={(e) => set({ ownerId: e.target.value })}
            />
          </KitField>
        ) : null}
        <KitField label="Look at it again on">
          <KitInput type="date" value={form.day} onChange={(e) => set({ day: e.target.value })} />
        </KitField>
        <div className={styles.stack}>
          <span className={styles.label}>Details</span>
          <RichTextEditor
            state={form.detail}
            placeholder="Anything that will help"
            onChange={(html) => set({ detail: html })}
          />
        </div>
      </div>
    </KitModal>
  );
}
