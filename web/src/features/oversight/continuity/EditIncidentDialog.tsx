// What an incident affects, edited on the administrator's computer: title, kinds, classes, staff
// and devices. Adding a kind adds its checklist items; the hook does that on saving.
import { useState } from 'react';
import { CONTINUITY_KIND_LABELS, CONTINUITY_KINDS } from '@tvh/common/config/continuity';
import { splitDevices, type ContinuityIncident } from '@tvh/common/continuity/incidentModel';
import { KitField, KitInput, KitModal } from '@/ui/kit';
import { ChoiceGroup } from './ChoiceGroup';
import styles from './Continuity.module.css';
import type { ContinuityActions } from './useContinuity';
import type { RosterPerson, RosterSection } from './useIncidentRoster';

export function EditIncidentDialog({
  incident,
  sections,
  staff,
  update,
  onClose,
}: {
  incident: ContinuityIncident;
  sections: RosterSection[];
  staff: RosterPerson[];
  update: ContinuityActions['update'];
  onClose: () => void;
}) {
  const [title, setTitle] = useState(incident.title);
  const [kinds, setKinds] = useState<string[]>(incident.kinds);
  const [classes, setClasses] = useState<string[]>(incident.affected.classSections);
  const [people, setPeople] = useState<string[]>(incident.affected.staff);
  const [devices, setDevices] = useState(incident.affected.devices.join(', '));
  const [saving, setSaving] = useState(false);
  const activeSections = sections.filter((s) => s.active);

  const submit = async () => {
    setSaving(true);
    const saved = await update(incident, {
      title,
      kinds,
      affected: { classSections: classes, staff: people, devices: splitDevices(devices) },
    });
    setSaving(false);
    if (saved) onClose();
  };

  return (
    <KitModal
      title="What this incident affects"
      canSave={kinds.length > 0}
      saving={saving}
      onSave={submit}
      onClose={onClose}
    >
      <KitField label="Title">
        <KitInput value={title} maxLength={200} onChange={(e) => setTitle(e.target.value)} />
      </KitField>
      <ChoiceGroup
        legend="Kind"
        hint="Adding a kind adds its checklist items."
        options={CONTINUITY_KINDS.map((k) => ({ id: k, label: CONTINUITY_KIND_LABELS[k] }))}
        chosen={kinds}
        onChange={setKinds}
      />
      {activeSections.length === 0 ? (
        <fieldset className={styles.group}>
          <legend className={styles.legend}>Classes</legend>
          <span className={styles.muted}>No classes on this computer yet.</span>
        </fieldset>
      ) : (
        <ChoiceGroup
          legend="Classes"
          options={activeSections}
          chosen={classes}
          onChange={setClasses}
        />
      )}
      <ChoiceGroup
        legend="Staff"
        hint="For a staff shortage: who is away. Each teacher can then get a cover plan."
        options={staff.filter((p) => p.approved).map((p) => ({ id: p.id, label: p.name }))}
        chosen={people}
        onChange={setPeople}
      />
      <KitField label="Devices" hint="Separated by commas.">
        <KitInput value={devices} onChange={(e) => setDevices(e.target.value)} />
      </KitField>
    </KitModal>
  );
}
