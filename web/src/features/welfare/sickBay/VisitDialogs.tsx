// The sick-bay visit's dialogs: the form that records or edits one, and the view of one.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea, PersonPicker } from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';
import { RenderHTML, RichTextEditor } from '@/ui/richtext';
import {
  canSaveVisit,
  draftOfVisit,
  VISIT_OUTCOMES,
  type HealthVisit,
  type VisitDraft,
} from './sickBayRules';
import styles from './SickBay.module.css';

const OUTCOME_OPTIONS = VISIT_OUTCOMES.map(([value]) => value);
const GUARDIAN_OPTIONS = [
  ['no', 'No'],
  ['yes', 'Yes'],
] as const;

export function VisitForm({
  visit,
  onSave,
  onClose,
}: {
  visit: HealthVisit | null;
  onSave: (draft: VisitDraft) => Promise<boolean>;
  onClose: () => void;
}) {
  const editing = visit !== null;
  const [draft, setDraft] = useState<VisitDraft>(() => draftOfVisit(visit));
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<VisitDraft>) => setDraft((d) => ({ ...d, ...patch }));
  const save = async () => {
    setSaving(true);
    const done = await onSave(draft);
    // The dialog stays, with what was typed, when the server refuses the visit.
    if (done) onClose();
    else setSaving(false);
  };
  return (
    <KitModal
      title={editing ? `Visit: ${visit.patientName}` : 'Record a visit'}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={canSaveVisit(draft, editing)}
    >
      <div className={styles.form}>
        {editing ? null : (
          <div className={styles.field}>
            <span className={styles.label}>Who came in</span>
            <PersonPicker value={draft.person} onChange={(person) => set({ person })} />
          </div>
        )}
        <div className={styles.grid}>
          <KitField label="When">
            <KitInput
              type="datetime-local"
              value={draft.when}
              onChange={(e) => set({ when: e.target.value })}
            />
          </KitField>
          <KitField label="Temperature (°C)">
            <KitInput
              type="number"
              step="0.1"
              inputMode="decimal"
              value={draft.temperature}
              onChange={(e) => set({ temperature: e.target.value })}
            />
          </KitField>
        </div>
        <KitField label="Complaint">
          <KitInput value={draft.complaint} onChange={(e) => set({ complaint: e.target.value })} />
        </KitField>
        <KitField label="Treatment given">
          <KitTextArea
            rows={3}
            value={draft.treatment}
            onChange={(e) => set({ treatment: e.target.value })}
          />
        </KitField>
        <KitField label="Medication">
          <KitInput
            value={draft.medication}
            onChange={(e) => set({ medication: e.target.value })}
          />
        </KitField>
        <div className={styles.grid}>
          <KitField label="Outcome">
            <KitSelect
              value={draft.outcome}
              options={OUTCOME_OPTIONS}
              onChange={(e) => set({ outcome: e.target.value })}
            />
          </KitField>
          <KitField label="Guardian told">
            <KitSelect
              value={draft.guardianNotified ? 'yes' : 'no'}
              options={GUARDIAN_OPTIONS}
              onChange={(e) => set({ guardianNotified: e.target.value === 'yes' })}
            />
          </KitField>
        </div>
        <div className={styles.field}>
          <span className={styles.label}>Notes</span>
          <RichTextEditor
            state={draft.notes}
            onChange={(html) => set({ notes: html })}
            placeholder="Anything else worth keeping"
          />
        </div>
      </div>
    </KitModal>
  );
}

export function VisitView({ visit, onClose }: { visit: HealthVisit; onClose: () => void }) {
  const parts: Array<[string, string | null]> = [
    ['Treatment given', visit.treatment],
    ['Medication', visit.medication],
  ];
  return (
    <KitModal title={visit.patientName} onClose={onClose}>
      <div className={styles.form}>
        <p className={styles.sub}>
          {`${formatDate(visit.visitedAt, true)} · ${enumLabel(visit.outcome)}`}
        </p>
        <section>
          <h3 className={styles.partTitle}>Complaint</h3>
          <p className={styles.text}>{visit.complaint}</p>
        </section>
        {parts
          .filter(([, value]) => !!value)
          .map(([title, value]) => (
            <section key={title}>
              <h3 className={styles.partTitle}>{title}</h3>
              <p className={styles.text}>{value}</p>
            </section>
          ))}
        {visit.notes ? (
          <section>
            <h3 className={styles.partTitle}>Notes</h3>
            <RenderHTML text={visit.notes} />
          </section>
        ) : null}
      </div>
    </KitModal>
  );
}
