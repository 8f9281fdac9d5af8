import { useEffect, useState } from 'react';
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import { enumOptions, enumWords } from '../enumOptions';
import { profileFields, profileFormOf, type ProfileForm, type ProfileKey } from '../profileForm';
import { EMPLOYMENT_TYPES, FormSection, SEXES } from './PersonFields';
import { TEACHER_DEPARTMENTS } from '@tvh/common/naming/teacherDepartments';
import { Field, Fields } from './DetailParts';
import styles from './StaffLayout.module.css';

const LABELS: Record<ProfileKey, string> = {
  title: 'Title',
  firstName: 'First name',
  lastName: 'Last name',
  email: 'Email',
  phone: 'Phone',
  dob: 'Date of birth',
  sex: 'Sex',
  department: 'Department',
  specialization: 'Specialization',
  employmentType: 'Employment type',
  employmentDate: 'Employment date',
  qualification: 'Qualification',
  salary: 'Salary',
  experienceYears: 'Experience (years)',
};

const MENUS: Partial<Record<ProfileKey, readonly string[]>> = {
  sex: SEXES,
  department: TEACHER_DEPARTMENTS,
  employmentType: EMPLOYMENT_TYPES,
};
const TYPES: Partial<Record<ProfileKey, string>> = {
  email: 'email',
  phone: 'tel',
  dob: 'date',
  employmentDate: 'date',
  salary: 'number',
  experienceYears: 'number',
};

/** The profile fields, read-only until "Edit". */
export function ProfileSection({
  record,
  keys,
  onSave,
}: {
  record: Record<string, unknown> | null;
  keys: readonly ProfileKey[];
  onSave: (fields: Record<string, unknown>) => Promise<boolean>;
}) {
  const [editing, setEditing] = useState(false);
  const [form, setForm] = useState<ProfileForm>(() => profileFormOf(record));
  const [saving, setSaving] = useState(false);
  useEffect(() => {
    if (!editing) setForm(profileFormOf(record));
  }, [record, editing]);

  const save = async () => {
    setSaving(true);
    try {
      if (await onSave(profileFields(form, keys))) setEditing(false);
    } finally {
      setSaving(false);
    }
  };

  return (
    <FormSection title="Profile">
      {editing ? (
        <div className={styles.grid}>
          {keys.map((key) => (
            <KitField key={key} label={LABELS[key]}>
              {MENUS[key] ? (
                <KitSelect
                  options={enumOptions(MENUS[key]!)}
                  placeholder={key === 'employmentType' ? undefined : 'Not specified'}
                  value={form[key]}
                  onChange={(e) => setForm((f) => ({ ...f, [key]: e.target.value }))}
                />
              ) : (
                <KitInput
                  type={TYPES[key] ?? 'text'}
                  min={TYPES[key] === 'number' ? 0 : undefined}
                  value={form[key]}
                  onChange={(e) => setForm((f) => ({ ...f, [key]: e.target.value }))}
                />
              )}
            </KitField>
          ))}
        </div>
      ) : (
        <Fields>
          {keys.map((key) => (
            <Field key={key} label={LABELS[key]}>
              {MENUS[key] ? enumWords(form[key]) : form[key]}
            </Field>
          ))}
        </Fields>
      )}
      <div className={styles.actions}>
        {editing ? (
          <>
            <KitButton kind="ghost" disabled={saving} onClick={() => setEditing(false)}>
              Cancel
            </KitButton>
            <KitButton busy={saving} onClick={() => void save()} busyLabel="Saving…">
              Save
            </KitButton>
          </>
        ) : (
          <KitButton kind="ghost" onClick={() => setEditing(true)}>
            Edit
          </KitButton>
        )}
      </div>
    </FormSection>
  );
}
