import { useState } from 'react';
import { CONTINUITY_KIND_LABELS, CONTINUITY_KINDS } from '@tvh/common/config/continuity';
import { splitDevices } from '@tvh/common/continuity/incidentModel';
import { KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';
import { ChoiceGroup } from './ChoiceGroup';
import type { ContinuityActions } from './useContinuity';

export function StartIncidentDialog({
  initialKinds,
  start,
  onStarted,
  onClose,
}: {
  initialKinds: string[];
  start: ContinuityActions['start'];
  onStarted: (id: string) => void;
  onClose: () => void;
}) {
  const [kinds, setKinds] = useState<string[]>(initialKinds);
  const [title, setTitle] = useState('');
  const [devices, setDevices] = useState('');
  const [note, setNote] = useState('');
  const [saving, setSaving] = useState(false);

  const submit = async () => {
    setSaving(true);
    const started = await start({ kinds, title, note, devices: splitDevices(devices) });
    setSaving(false);
    if (started) onStarted(started.id);
  };

  return (
    <KitModal
      title="Start an incident"
      saveLabel="Start"
      canSave={kinds.length > 0}
      saving={saving}
      onSave={submit}
      onClose={onClose}
    >
      <ChoiceGroup
        legend="What is happening?"
        hint="Choose all that apply. Each adds its own checklist."
        options={CONTINUITY_KINDS.map((k) => ({ id: k, label: CONTINUITY_KIND_LABELS[k] }))}
        chosen={kinds}
        onChange={setKinds}
      />
      <KitField label="Title" hint="Optional, e.g. 'No internet after the storm'.">
        <KitInput value={title} maxLength={200} onChange={(e) => setTitle(e.target.value)} />
      </KitField>
      <KitField label="Devices affected" hint="Optional, separated by commas.">
        <KitInput
          value={devices}
          placeholder="Office computer, Gate phone"
          onChange={(e) => setDevices(e.target.value)}
        />
      </KitField>
      <KitField label="First note" hint="Optional: what you know so far.">
        <KitTextArea value={note} maxLength={4000} onChange={(e) => setNote(e.target.value)} />
      </KitField>
    </KitModal>
  );
}
