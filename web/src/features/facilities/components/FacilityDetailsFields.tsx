// The facility's own details as form fields, shared by the new page and the edit page.
import { KitField, KitInput, KitSelect, KitTextArea } from '@/ui/kit';
import { FACILITY_STATUSES, statusWords } from '../facilityRules';
import type { FacilityDraft } from '../facility/facilityRecord';
import styles from './AssetForm.module.css';

const STATUS_OPTIONS = FACILITY_STATUSES.map((s) => [s, statusWords(s)] as const);

export function FacilityDetailsFields({
  draft,
  onChange,
  withStatus,
}: {
  draft: FacilityDraft;
  onChange: (patch: Partial<FacilityDraft>) => void;
  withStatus: boolean;
}) {
  return (
    <div className={styles.stack}>
      <div className={styles.grid}>
        <KitField label="Name *">
          <KitInput value={draft.name} onChange={(e) => onChange({ name: e.target.value })} />
        </KitField>
        <KitField label="Type">
          <KitInput
            placeholder="e.g. Hall, Lab, Field"
            value={draft.type}
            onChange={(e) => onChange({ type: e.target.value })}
          />
        </KitField>
        <KitField label="Capacity">
          <KitInput
            type="number"
            min={0}
            value={draft.capacity}
            onChange={(e) => onChange({ capacity: e.target.value })}
          />
        </KitField>
        <KitField label="Location">
          <KitInput
            value={draft.location}
            onChange={(e) => onChange({ location: e.target.value })}
          />
        </KitField>
        <KitField label="Group">
          <KitInput
            placeholder="e.g. Sports, Science"
            value={draft.group}
            onChange={(e) => onChange({ group: e.target.value })}
          />
        </KitField>
        {withStatus ? (
          <KitField label="Status">
            <KitSelect
              options={STATUS_OPTIONS}
              value={draft.status}
              onChange={(e) => onChange({ status: e.target.value })}
            />
          </KitField>
        ) : null}
      </div>
      <label className={styles.check}>
        <input
          type="checkbox"
          checked={draft.shared}
          onChange={(e) => onChange({ shared: e.target.checked })}
        />
        Shared across multiple classes/departments
      </label>
      <KitField label="Description">
        <KitTextArea
          rows={3}
          value={draft.description}
          onChange={(e) => onChange({ description: e.target.value })}
        />
      </KitField>
    </div>
  );
}
