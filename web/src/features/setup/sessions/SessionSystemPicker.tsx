import { useState } from 'react';
import { EDUCATION_SYSTEM_TEMPLATES, type EducationSystem } from '@/config/educationSystems';
import { KitButton } from '@/ui/kit/KitButton';
import { KitModal } from '@/ui/kit/KitModal';
import { EducationSystemBuilder } from '../components/EducationSystemBuilder';
import styles from './NewSessionDialog.module.css';

/** "Choose an education system" for a new session: a template, or one built here. */
export function SessionSystemPicker({
  onChoose,
  onClose,
}: {
  onChoose(system: EducationSystem): void;
  onClose(): void;
}) {
  const [building, setBuilding] = useState(false);
  if (building) {
    return (
      <EducationSystemBuilder
        onCancel={() => setBuilding(false)}
        onSave={(system) => {
          onChoose(system);
          onClose();
        }}
      />
    );
  }
  return (
    <KitModal title="Choose an education system" onClose={onClose}>
      <div className={styles.choices}>
        {EDUCATION_SYSTEM_TEMPLATES.map((template) => (
          <KitButton
            key={template.system}
            kind="ghost"
            onClick={() => {
              onChoose(template);
              onClose();
            }}
          >
            {template.system}
          </KitButton>
        ))}
        <KitButton onClick={() => setBuilding(true)}>Create yours</KitButton>
      </div>
    </KitModal>
  );
}
