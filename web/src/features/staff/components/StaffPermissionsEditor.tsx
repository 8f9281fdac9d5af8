import { useState } from 'react';
import { KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { STAFF_PERMISSION_OPTIONS } from '../staffPermissions';
import styles from './StaffLayout.module.css';

export interface StaffPermissionsEditorProps {
  permissions?: readonly unknown[] | null;
  onSave: (list: string[]) => Promise<boolean> | boolean;
  disabled?: boolean;
}

const KNOWN = new Set(STAFF_PERMISSION_OPTIONS.map((o) => o.key));

/** The permissions held on a staff record; keys outside the list survive an edit. */
export function StaffPermissionsEditor({
  permissions,
  onSave,
  disabled,
}: StaffPermissionsEditorProps) {
  const held = (permissions ?? []).map((p) => String(p).toUpperCase());
  const [editing, setEditing] = useState(false);
  const [ticked, setTicked] = useState<string[]>(held);
  const [saving, setSaving] = useState(false);
  const extra = held.filter((k) => !KNOWN.has(k));

  const toggle = (key: string) =>
    setTicked((t) => (t.includes(key) ? t.filter((k) => k !== key) : [...t, key]));

  const save = async () => {
    setSaving(true);
    try {
      if (await onSave(ticked)) setEditing(false);
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className={styles.form}>
      {editing ? (
        <>
          <div className={styles.checks}>
            {[...STAFF_PERMISSION_OPTIONS, ...extra.map((key) => ({ key, hint: '' }))].map((o) => (
              <label key={o.key} className={styles.check}>
                <input
                  type="checkbox"
                  checked={ticked.includes(o.key)}
                  onChange={() => toggle(o.key)}
                />
                <span>{titleCase(o.key.replace(/_/g, ' '))}</span>
                {o.hint ? <span className={styles.checkHint}>{o.hint}</span> : null}
              </label>
            ))}
          </div>
          <div className={styles.actions}>
            <KitButton kind="ghost" disabled={saving} onClick={() => setEditing(false)}>
              Cancel
            </KitButton>
            <KitButton busy={saving} onClick={() => void save()} busyLabel="Saving…">
              Save
            </KitButton>
          </div>
        </>
      ) : (
        <div className={styles.row}>
          <div className={`${styles.chips} ${styles.grow}`}>
            {held.length ? (
              held.map((k) => (
                <span key={k} className={styles.chip}>
                  {titleCase(k.replace(/_/g, ' '))}
                </span>
              ))
            ) : (
              <span className={styles.muted}>No permissions granted</span>
            )}
          </div>
          <KitButton
            kind="ghost"
            disabled={disabled}
            onClick={() => {
              setTicked(held);
              setEditing(true);
            }}
          >
            Edit
          </KitButton>
        </div>
      )}
      <p className={styles.note}>
        Permissions held through a weekly duty are set on the duty, not here.
      </p>
    </div>
  );
}
