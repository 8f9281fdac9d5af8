import { useState } from 'react';
import { EDUCATION_SYSTEM_TEMPLATES, type EducationSystem } from '@/config/educationSystems';
import { KitButton, KitModal } from '@/ui/kit';
import { EducationSystemBuilder } from './EducationSystemBuilder';
import styles from './SystemChooser.module.css';

interface SystemChooserProps {
  /** The index of the chosen template, or null for a built system. */
  chosen: number | null;
  onChoose: (system: EducationSystem, template: number | null) => void;
  onClose: () => void;
}

/** "Select your school's education system": the templates, or one of the school's own. */
export function SystemChooser({ chosen, onChoose, onClose }: SystemChooserProps) {
  const [building, setBuilding] = useState(false);
  if (building)
    return (
      <EducationSystemBuilder
        onCancel={() => setBuilding(false)}
        onSave={(system) => {
          onChoose(system, null);
          onClose();
        }}
      />
    );
  return (
    <KitModal title="Select your school's education system" onClose={onClose}>
      <div className={styles.list}>
        {EDUCATION_SYSTEM_TEMPLATES.map((t, i) => (
          <label key={t.system} className={i === chosen ? styles.chosen : styles.option}>
            <input
              type="checkbox"
              className={styles.check}
              checked={i === chosen}
              onChange={() => {
                onChoose(t, i);
                onClose();
              }}
            />
            <dl className={styles.facts}>
              <dt>System</dt>
              <dd>{t.system}</dd>
              <dt>Terms</dt>
              <dd>{t.terms.join(', ')}</dd>
              <dt>Cass</dt>
              <dd>{t.cass.map((c, j) => `${c} (${t.cassPercentages[j]}%)`).join(', ')}</dd>
              <dt>Categories</dt>
              <dd>{t.categories.map((c) => c.name).join(', ')}</dd>
              <dt>Classes</dt>
              <dd>{t.classes.join(', ')}</dd>
            </dl>
          </label>
        ))}
        <div className={styles.own}>
          <span>Can&apos;t find what you&apos;re looking for?</span>
          <KitButton kind="ghost" onClick={() => setBuilding(true)}>
            Create yours
          </KitButton>
        </div>
      </div>
    </KitModal>
  );
}
