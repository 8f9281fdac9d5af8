// The "New Exam Type" form: a name not yet used in the assessment, minutes, and a schedule given
// whole or left for later.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitRow } from '@/ui/kit';
import {
  isDuplicatePaperName,
  PARTIAL_SCHEDULE_TEXT,
  scheduleState,
  typedMinutes,
} from '../model/paperRules';
import type { NewPaper } from '../model/paperWrites';
import styles from '../pages/exams.module.css';

export function NewPaperForm({
  papers,
  onCancel,
  onCreate,
}: {
  papers: ReadonlyArray<{ id?: unknown; type?: unknown }>;
  onCancel: () => void;
  onCreate: (input: NewPaper) => Promise<unknown>;
}) {
  const [type, setType] = useState('');
  const [minutes, setMinutes] = useState('');
  const [date, setDate] = useState('');
  const [startTime, setStartTime] = useState('');
  const [endTime, setEndTime] = useState('');
  const [saving, setSaving] = useState(false);
  const duplicate = isDuplicatePaperName(type, papers);
  const partial = scheduleState({ date, startTime, endTime }) === 'partial';

  const submit = async () => {
    setSaving(true);
    try {
      await onCreate({
        type: type.trim(),
        minutes: typedMinutes(minutes),
        schedule: { date, startTime, endTime },
      });
    } finally {
      setSaving(false);
    }
  };

  return (
    <KitModal
      title="New Exam Type"
      onClose={onCancel}
      onSave={() => void submit()}
      saving={saving}
      saveLabel="Create Type"
      savingLabel="Creating…"
      canSave={!!type.trim() && !duplicate && !partial}
    >
      <KitField label="Type Name *" error={duplicate ? 'Type name already exists.' : undefined}>
        <KitInput
          placeholder="e.g. Paper 1, Science, Arts"
          value={type}
          onChange={(e) => setType(e.target.value)}
        />
      </KitField>
      <KitField label="Time Allowed (min)">
        <KitInput
          type="number"
          min={1}
          placeholder="e.g. 90"
          value={minutes}
          onChange={(e) => setMinutes(e.target.value)}
        />
      </KitField>
      <KitRow>
        <KitField label="Exam Date (optional)">
          <KitInput type="date" value={date} onChange={(e) => setDate(e.target.value)} />
        </KitField>
        <KitField label="Start Time">
          <KitInput type="time" value={startTime} onChange={(e) => setStartTime(e.target.value)} />
        </KitField>
        <KitField label="End Time">
          <KitInput type="time" value={endTime} onChange={(e) => setEndTime(e.target.value)} />
        </KitField>
      </KitRow>
      {partial ? <p className={styles.error}>{PARTIAL_SCHEDULE_TEXT}</p> : null}
    </KitModal>
  );
}
