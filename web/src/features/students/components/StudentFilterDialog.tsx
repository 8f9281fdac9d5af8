// "Filter": class, section, department, sex and the average range of the directory.
import { useState } from 'react';
import { KitButton, KitField, KitModal, KitRow, KitSelect } from '@/ui/kit';
import { RangeSlider } from '@/ui/listPage';
import { titleCase } from '@tvh/common/naming/textCase';
import { NO_FILTER, type StudentFilterChoice } from '../studentFilter';
import styles from './StudentFilterDialog.module.css';

export interface FilterClass {
  id: string;
  name: string;
  sections: { id: string; section: string }[];
}

export interface StudentFilterDialogProps {
  classes: readonly FilterClass[];
  applied: StudentFilterChoice;
  onApply: (choice: StudentFilterChoice) => void;
  onClose: () => void;
}

export function StudentFilterDialog({
  classes,
  applied,
  onApply,
  onClose,
}: StudentFilterDialogProps) {
  const [choice, setChoice] = useState(applied);
  const set = (patch: Partial<StudentFilterChoice>) => setChoice((c) => ({ ...c, ...patch }));
  const chosenClass = classes.find((c) => c.id === choice.classId);
  return (
    <KitModal title="Filter" onClose={onClose} onSave={() => onApply(choice)} saveLabel="Apply">
      <div className={styles.form}>
        <KitRow>
          <KitField label="Class">
            <KitSelect
              value={choice.classId}
              placeholder="All classes"
              options={classes.map((c) => [c.id, c.name] as const)}
              onChange={(e) => set({ classId: e.target.value, sectionId: '' })}
            />
          </KitField>
          <KitField label="Section">
            <KitSelect
              value={choice.sectionId}
              placeholder="All sections"
              disabled={!chosenClass}
              options={(chosenClass?.sections ?? []).map(
                (s) => [s.id, `Section ${titleCase(s.section, true)}`] as const,
              )}
              onChange={(e) => set({ sectionId: e.target.value })}
            />
          </KitField>
        </KitRow>
        <KitRow>
          <KitField label="Department">
            <KitSelect
              value={choice.department}
              placeholder="All departments"
              options={[
                ['art', 'Art'],
                ['commercial', 'Commercial'],
                ['science', 'Science'],
              ]}
              onChange={(e) => set({ department: e.target.value })}
            />
          </KitField>
          <KitField label="Sex">
            <KitSelect
              value={choice.sex}
              placeholder="Any"
              options={[
                ['MALE', 'Male'],
                ['FEMALE', 'Female'],
              ]}
              onChange={(e) => set({ sex: e.target.value })}
            />
          </KitField>
        </KitRow>
        <div className={styles.range}>
          <span className={styles.rangeLabel}>Average Percentage</span>
          <RangeSlider
            start={choice.min}
            stop={choice.max}
            label="Average Percentage"
            onChange={({ min, max }) => set({ min, max })}
          />
        </div>
        <div className={styles.clear}>
          <KitButton kind="ghost" onClick={() => setChoice(NO_FILTER)}>
            Clear
          </KitButton>
        </div>
      </div>
    </KitModal>
  );
}
