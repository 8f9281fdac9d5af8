// The award's own fields: new or edited, saved online at once or queued offline.
import { useId, useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import type { AwardFormValues } from '../hooks/useAwardActions';
import { criteriaSubjectId, ROLE_LABELS } from '../model/awardMetrics';
import { isActiveAward, type AwardRecord } from '../model/records';
import styles from './community.module.css';

const BASED_ON = ['Punctuality', 'Attendance', 'Subject Average', 'Overall Average', 'Behavior'];

export function AwardForm({
  award,
  categories,
  subjects,
  onSave,
  onClose,
}: {
  award: AwardRecord | null;
  categories: readonly string[];
  subjects: readonly { id: string; name?: string | null }[];
  onSave: (fields: AwardFormValues) => Promise<unknown>;
  onClose: () => void;
}) {
  const listId = useId();
  const basisId = useId();
  const [title, setTitle] = useState(award?.title ?? '');
  const [description, setDescription] = useState(award?.description ?? '');
  const [category, setCategory] = useState(award?.category ?? '');
  const [role, setRole] = useState(award?.applicableTo?.[0] ?? 'STUDENT');
  const [basedOn, setBasedOn] = useState(award?.criteria?.basedOn ?? '');
  const [subject, setSubject] = useState((award && criteriaSubjectId(award)) ?? '');
  const [active, setActive] = useState(award ? isActiveAward(award) : true);
  const [saving, setSaving] = useState(false);
  const filled = [title, description, category].every((t) => t.trim());

  const save = async () => {
    setSaving(true);
    const saved = await onSave({
      title: title.trim(),
      description: description.trim(),
      category: category.trim(),
      applicableTo: [role],
      criteria: { basedOn: basedOn.trim() || null, ...(subject ? { subject } : {}) },
      isActive: active,
      isCustom: true,
    });
    setSaving(false);
    if (saved) onClose();
  };

  return (
    <KitModal
      title={award ? 'Edit Award' : 'New Award'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={filled}
      saveLabel={award ? 'Save Changes' : 'Create Award'}
    >
      <div className={styles.form}>
        <div className={styles.wide}>
          <KitField label="Title *">
            <KitInput
              value={title}
              placeholder="e.g. Most Punctual Student"
              onChange={(e) => setTitle(e.target.value)}
            />
          </KitField>
        </div>
        <div className={styles.wide}>
          <KitField label="Description *">
            <KitTextArea
              value={description}
              placeholder="What this award recognises"
              onChange={(e) => setDescription(e.target.value)}
            />
          </KitField>
        </div>
        <KitField label="Category *">
          <KitInput
            value={category}
            list={listId}
            placeholder="e.g. Character Awards"
            onChange={(e) => setCategory(e.target.value)}
          />
          <datalist id={listId}>
            {categories.map((c) => (
              <option key={c} value={c} />
            ))}
          </datalist>
        </KitField>
        <KitField label="Applies to">
          <KitSelect value={role} onChange={(e) => setRole(e.target.value)} options={ROLE_LABELS} />
        </KitField>
        <KitField
          label="Based on"
          hint="Drives the recommended-nominee and auto-pick modes. Leave blank for manual-only awards."
        >
          <KitInput value={basedOn} list={basisId} onChange={(e) => setBasedOn(e.target.value)} />
          <datalist id={basisId}>
            {BASED_ON.map((b) => (
              <option key={b} value={b} />
            ))}
          </datalist>
        </KitField>
        <KitField label="Subject (for Best-in-Subject)">
          <KitSelect
            value={subject}
            onChange={(e) => setSubject(e.target.value)}
            placeholder="—"
            options={subjects.map((s) => [s.id, s.name ?? ''] as const)}
          />
        </KitField>
        <label className={styles.wide}>
          <input type="checkbox" checked={active} onChange={(e) => setActive(e.target.checked)} />{' '}
          Active
        </label>
      </div>
    </KitModal>
  );
}
