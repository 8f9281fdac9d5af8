// The units of an item on its edit page: each one edited in place, reported for maintenance or
// removed, and a form that adds one more.
import { Plus, Trash2, Wrench, X } from 'lucide-react';
import { useState } from 'react';
import { KitBadge, KitButton, KitTextArea } from '@/ui/kit';
import { Upload } from '@/ui/images';
import { EMPTY_UNIT, type NewUnitDraft, type ShownUnit } from '../equipment/equipmentRecord';
import { UNIT_CONDITIONS, UNIT_STATUSES, usedTimes, type UnitEdit } from '../equipmentRules';
import { statusTone, statusWords } from '../facilityRules';
import { AssetSection } from './AssetSection';
import { DraftInput, DraftSelect } from './DraftFields';
import { SaveButtons, useEditing } from './InlineEditor';
import styles from './AssetForm.module.css';

const STATUS_OPTIONS = UNIT_STATUSES.map((s) => [s, statusWords(s)] as const);
const CONDITION_OPTIONS = UNIT_CONDITIONS.map((c) => [c, statusWords(c)] as const);

interface Handlers {
  onEdit: (unitId: string, edit: UnitEdit) => Promise<boolean>;
  onReport: (unitId: string, issue: string) => Promise<boolean>;
  onRemove: (unitId: string) => Promise<boolean>;
}

export function EquipmentUnitsPanel({
  units,
  onAdd,
  ...handlers
}: Handlers & {
  units: ShownUnit[];
  onAdd: (draft: NewUnitDraft) => Promise<boolean>;
}) {
  return (
    <AssetSection title={`Units (${units.length})`}>
      {units.length ? (
        <ul className={styles.rows} aria-label="Units">
          {units.map((unit) => (
            <UnitRow key={unit.id} unit={unit} {...handlers} />
          ))}
        </ul>
      ) : (
        <p className={styles.note}>No units yet</p>
      )}
      <AddUnitForm onAdd={onAdd} />
    </AssetSection>
  );
}

const editOf = (unit: ShownUnit): UnitEdit => ({
  status: unit.status || 'AVAILABLE',
  condition: unit.condition || 'GOOD',
  location: unit.location,
  serialNumber: unit.serialNumber,
  image: unit.image,
});

function UnitRow({ unit, onEdit, onReport, onRemove }: Handlers & { unit: ShownUnit }) {
  const editing = useEditing();
  const [reporting, setReporting] = useState(false);
  const label = unit.label || 'Unlabeled unit';
  return (
    <li aria-label={label}>
      <div className={styles.sectionHead}>
        <strong>{label}</strong>
        <KitBadge tone={statusTone(unit.status)}>
          {unit.status ? statusWords(unit.status) : 'Unknown'}
        </KitBadge>
      </div>
      <span className={styles.sub}>
        {`${statusWords(unit.condition) || 'No condition set'} · ${
          unit.location || 'No location set'
        } · ${usedTimes(unit.useCount)}`}
      </span>
      {editing.open ? (
        <UnitEditor
          unit={unit}
          saving={editing.saving}
          onSave={(edit) => void editing.run(() => onEdit(unit.id, edit))}
          onCancel={() => editing.setOpen(false)}
        />
      ) : (
        <div className={styles.actions}>
          <KitButton kind="ghost" onClick={() => editing.setOpen(true)}>
            Edit
          </KitButton>
          <KitButton kind="ghost" onClick={() => setReporting(true)}>
            <Wrench size={16} aria-hidden /> Report maintenance issue
          </KitButton>
          <KitButton kind="ghost" onClick={() => void onRemove(unit.id)}>
            <Trash2 size={16} aria-hidden /> Remove
          </KitButton>
        </div>
      )}
      {reporting ? (
        <IssueBox onLog={(issue) => onReport(unit.id, issue)} onClose={() => setReporting(false)} />
      ) : null}
    </li>
  );
}

function UnitEditor({
  unit,
  saving,
  onSave,
  onCancel,
}: {
  unit: ShownUnit;
  saving: boolean;
  onSave: (edit: UnitEdit) => void;
  onCancel: () => void;
}) {
  const [edit, setEdit] = useState(() => editOf(unit));
  const set = (patch: Partial<UnitEdit>) => setEdit((e) => ({ ...e, ...patch }));
  const bound = { draft: edit, set };
  return (
    <div className={styles.stack}>
      <div className={styles.grid}>
        <DraftSelect label="Status" field="status" options={STATUS_OPTIONS} {...bound} />
        <DraftSelect label="Condition" field="condition" options={CONDITION_OPTIONS} {...bound} />
        <DraftInput label="Location" field="location" {...bound} />
        <DraftInput label="Serial number" field="serialNumber" {...bound} />
      </div>
      <Upload
        heading="Unit image"
        folder="equipment"
        allowUrl
        id={`unit-${unit.id}-image`}
        image={edit.image || undefined}
        addHandler={(ref) => set({ image: ref })}
      />
      <SaveButtons saving={saving} onSave={() => onSave(edit)} onCancel={onCancel} />
    </div>
  );
}

function IssueBox({
  onLog,
  onClose,
}: {
  onLog: (issue: string) => Promise<boolean>;
  onClose: () => void;
}) {
  const [issue, setIssue] = useState('');
  const [running, setRunning] = useState(false);
  const log = async () => {
    setRunning(true);
    const done = await onLog(issue);
    setRunning(false);
    if (done) onClose();
  };
  return (
    <div className={styles.inline}>
      <KitTextArea
        aria-label="Maintenance issue"
        placeholder="Describe the issue…"
        rows={2}
        value={issue}
        onChange={(e) => setIssue(e.target.value)}
      />
      <KitButton onClick={() => void log()} busy={running} disabled={!issue.trim()}>
        Log issue
      </KitButton>
      <button
        type="button"
        className={styles.iconButton}
        aria-label="Close"
        title="Close"
        onClick={onClose}
      >
        <X size={16} aria-hidden />
      </button>
    </div>
  );
}

function AddUnitForm({ onAdd }: { onAdd: (draft: NewUnitDraft) => Promise<boolean> }) {
  const editing = useEditing();
  const [draft, setDraft] = useState<NewUnitDraft>(EMPTY_UNIT);
  const set = (patch: Partial<NewUnitDraft>) => setDraft((d) => ({ ...d, ...patch }));
  const bound = { draft, set };
  if (!editing.open)
    return (
      <div>
        <KitButton kind="ghost" onClick={() => editing.setOpen(true)}>
          <Plus size={16} aria-hidden /> Add a unit
        </KitButton>
      </div>
    );
  const add = async () => {
    if (await editing.run(() => onAdd(draft))) setDraft(EMPTY_UNIT);
  };
  return (
    <div className={styles.stack} aria-label="New unit" role="group">
      <div className={styles.grid}>
        <DraftInput label="Label" field="label" {...bound} />
        <DraftInput label="Serial number" field="serialNumber" {...bound} />
        <DraftInput label="Location" field="location" {...bound} />
      </div>
      <Upload
        heading="Unit image"
        folder="equipment"
        allowUrl
        id="new-unit-image"
        image={draft.image || undefined}
        addHandler={(ref) => set({ image: ref })}
      />
      <SaveButtons
        saving={editing.saving}
        saveText="Add"
        disabled={!draft.label.trim()}
        onSave={() => void add()}
        onCancel={() => {
          setDraft(EMPTY_UNIT);
          editing.setOpen(false);
        }}
      />
    </div>
  );
}
