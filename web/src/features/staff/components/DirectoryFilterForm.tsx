import { useState } from 'react';
import { KitButton, KitField, KitModal, KitSelect } from '@/ui/kit';
import { RangeSlider } from '@/ui/listPage';
import { INITIAL_FILTER, type DirectoryFilter, type RangeKey } from '../directoryFilter';
import styles from './StaffLayout.module.css';

const CHOICES = {
  employmentType: [
    ['all', 'All'],
    ['PART_TIME', 'Part Time'],
    ['FULL_TIME', 'Full Time'],
    ['CONTRACT', 'Contract'],
  ],
  status: [
    ['all', 'All'],
    ['PENDING', 'Pending'],
    ['APPROVED', 'Approved'],
    ['DISAPPROVED', 'Disapproved'],
  ],
  sex: [
    ['all', 'All'],
    ['MALE', 'Male'],
    ['FEMALE', 'Female'],
  ],
} as const;

const LABELS = { employmentType: 'Employment Type', status: 'Status', sex: 'Sex' } as const;
const RANGES: readonly [RangeKey, string][] = [
  ['attendanceRate', 'Attendance Rate'],
  ['teachingLoad', 'Teaching Load'],
  ['studentRatings', 'Student Ratings'],
];

export interface DirectoryFilterFormProps {
  applied: DirectoryFilter;
  choices: readonly ('employmentType' | 'status' | 'sex')[];
  ranges: boolean;
  onApply: (filter: DirectoryFilter) => void;
  onClose: () => void;
}

/** The filter form edits a working copy; "Apply" makes it the directory's filter. */
export function DirectoryFilterForm({
  applied,
  choices,
  ranges,
  onApply,
  onClose,
}: DirectoryFilterFormProps) {
  const [form, setForm] = useState<DirectoryFilter>(applied);
  return (
    <KitModal title="Filter" onClose={onClose} onSave={() => onApply(form)} saveLabel="Apply">
      <div className={styles.form}>
        <div className={styles.grid}>
          {choices.map((key) => (
            <KitField key={key} label={LABELS[key]}>
              <KitSelect
                options={CHOICES[key]}
                value={form[key]}
                onChange={(e) => setForm((f) => ({ ...f, [key]: e.target.value }))}
              />
            </KitField>
          ))}
        </div>
        {ranges
          ? RANGES.map(([key, label]) => (
              <KitField key={key} label={label}>
                <RangeSlider
                  label={label}
                  start={form[key].min}
                  stop={form[key].max}
                  onChange={(r) => setForm((f) => ({ ...f, [key]: r }))}
                />
              </KitField>
            ))
          : null}
        <div className={styles.actions}>
          <KitButton kind="ghost" onClick={() => setForm(INITIAL_FILTER)}>
            Clear
          </KitButton>
        </div>
      </div>
    </KitModal>
  );
}
