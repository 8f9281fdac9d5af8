// The first units of a new item, typed as rows of a label and a serial number.
import { Plus, Trash2 } from 'lucide-react';
import { KitButton, KitInput } from '@/ui/kit';
import type { UnitRow } from '../equipmentRules';
import styles from './AssetForm.module.css';

export function UnitRowsField({
  rows,
  onChange,
}: {
  rows: UnitRow[];
  onChange: (rows: UnitRow[]) => void;
}) {
  const edit = (at: number, patch: Partial<UnitRow>) =>
    onChange(rows.map((row, i) => (i === at ? { ...row, ...patch } : row)));
  return (
    <div className={styles.stack}>
      {rows.map((row, i) => (
        <div key={i} className={styles.inline}>
          <KitInput
            aria-label={`Unit ${i + 1} label`}
            placeholder="Label, e.g. Projector A"
            value={row.label}
            onChange={(e) => edit(i, { label: e.target.value })}
          />
          <KitInput
            aria-label={`Unit ${i + 1} serial number`}
            placeholder="Serial number"
            value={row.serialNumber}
            onChange={(e) => edit(i, { serialNumber: e.target.value })}
          />
          <button
            type="button"
            className={styles.iconButton}
            aria-label={`Remove unit ${i + 1}`}
            onClick={() => onChange(rows.filter((_, j) => j !== i))}
          >
            <Trash2 size={16} aria-hidden />
          </button>
        </div>
      ))}
      <div>
        <KitButton
          kind="ghost"
          onClick={() => onChange([...rows, { label: '', serialNumber: '' }])}
        >
          <Plus size={16} aria-hidden /> Add a unit
        </KitButton>
      </div>
    </div>
  );
}
