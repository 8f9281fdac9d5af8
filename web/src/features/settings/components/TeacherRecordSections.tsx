// The sections of the teacher's record that are one object each: address, emergency contact and
// bank details. Each sends its whole object.
import { useState, type ReactNode } from 'react';
import { titleCase } from '@tvh/common/naming/textCase';
import type { StoredRecord } from '@/ui/store/records';
import { useTeacherSectionSave } from '../hooks/useTeacherSectionSave';
import { maskedAccount, objectForm } from '../teacherProfile';
import { EditableSection } from './EditableSection';
import { FormGrid, ReadOnlyValue, TextField } from './FormGrid';
import { Note } from './Note';

interface FieldSpec {
  key: string;
  label: string;
  type?: string;
  placeholder?: string;
  /** How the value reads when not edited. */
  shown?: (value: string) => string;
}

const titled = (v: string) => titleCase(v.trim() || null);

function ObjectSection({
  teacher,
  section,
  title,
  field,
  specs,
  success,
  note,
}: {
  teacher: StoredRecord;
  section: string;
  title: string;
  field: string;
  specs: readonly FieldSpec[];
  success: string;
  note?: ReactNode;
}) {
  const { saveFields } = useTeacherSectionSave();
  const keys = specs.map((s) => s.key);
  const stored = () => objectForm(teacher, field, keys);
  const [form, setForm] = useState(stored);
  const fields = (
    <FormGrid>
      {specs.map((s) => (
        <TextField
          key={s.key}
          label={s.label}
          type={s.type}
          placeholder={s.placeholder}
          value={form[s.key]}
          onChange={(v) => setForm((f) => ({ ...f, [s.key]: v }))}
        />
      ))}
    </FormGrid>
  );
  return (
    <EditableSection
      section={section}
      title={title}
      onSave={() => saveFields({ [field]: form }, success)}
      onCancel={() => setForm(stored())}
      view={
        <>
          {note}
          <FormGrid>
            {specs.map((s) => (
              <ReadOnlyValue
                key={s.key}
                label={s.label}
                value={s.shown ? s.shown(form[s.key]) : form[s.key]}
              />
            ))}
          </FormGrid>
        </>
      }
      edit={
        <>
          {note}
          {fields}
        </>
      }
    />
  );
}

const ADDRESS: readonly FieldSpec[] = [
  { key: 'street', label: 'Street', placeholder: 'Street address', shown: titled },
  { key: 'city', label: 'City', placeholder: 'City', shown: titled },
  { key: 'state', label: 'State', placeholder: 'State', shown: titled },
];

const EMERGENCY: readonly FieldSpec[] = [
  { key: 'name', label: 'Name', placeholder: 'Full name', shown: titled },
  { key: 'phone', label: 'Phone', type: 'tel', placeholder: 'Phone number' },
  { key: 'relationship', label: 'Relationship', placeholder: 'e.g. Spouse, Parent', shown: titled },
  { key: 'email', label: 'Email', type: 'email', placeholder: 'Email address' },
  { key: 'address', label: 'Address', placeholder: 'Home address', shown: titled },
];

const BANK: readonly FieldSpec[] = [
  { key: 'accountName', label: 'Account name', shown: titled },
  { key: 'accountNumber', label: 'Account number', shown: maskedAccount },
  { key: 'bankName', label: 'Bank name', shown: titled },
];

const BANK_TIP =
  'Bank details are stored securely and used for payroll only. This information is not shared with anyone outside of administration.';

export function PersonalInfoSection({ teacher }: { teacher: StoredRecord }) {
  return (
    <ObjectSection
      teacher={teacher}
      section="personal"
      title="Personal Info"
      field="address"
      specs={ADDRESS}
      success="Personal information updated"
    />
  );
}

export function EmergencyContactSection({ teacher }: { teacher: StoredRecord }) {
  return (
    <ObjectSection
      teacher={teacher}
      section="emergency"
      title="Emergency Contact"
      field="emergencyContact"
      specs={EMERGENCY}
      success="Emergency contact updated"
    />
  );
}

export function BankDetailsSection({ teacher }: { teacher: StoredRecord }) {
  return (
    <ObjectSection
      teacher={teacher}
      section="bank"
      title="Bank Details"
      field="bankDetails"
      specs={BANK}
      success="Bank details updated"
      note={<Note>{BANK_TIP}</Note>}
    />
  );
}
