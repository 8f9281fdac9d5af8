import { useState } from 'react';
import { INFO_UPDATE } from '@/sync/operations/sharedMutations';
import { titleCase } from '@tvh/common/naming/textCase';
import type { StoredRecord } from '@/ui/store/records';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import { profileForm } from '../schoolForms';
import { EditableSection } from './EditableSection';
import { FormGrid, ReadOnlyValue, TextField } from './FormGrid';

const text = (v: unknown) => (typeof v === 'string' ? v : '');

export function ProfileSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const [form, setForm] = useState(() => profileForm(school));
  const save = async () =>
    !!(await saveSection({
      mutation: INFO_UPDATE,
      field: 'infoUpdate',
      input: { name: form.name, phone: form.phone },
      success: 'School profile updated',
    }));
  return (
    <EditableSection
      section="profile"
      title="School Profile"
      onSave={save}
      view={
        <FormGrid>
          <ReadOnlyValue label="School name" value={titleCase(form.name)} />
          <ReadOnlyValue label="Email" value={text(school.email)} />
          <ReadOnlyValue label="Phone" value={form.phone} />
          <ReadOnlyValue label="Unique ID" value={text(school.id)} identifier />
        </FormGrid>
      }
      edit={
        <FormGrid>
          <TextField
            label="School name"
            value={form.name}
            onChange={(name) => setForm((f) => ({ ...f, name }))}
          />
          <ReadOnlyValue label="Email" value={text(school.email)} />
          <TextField
            label="Phone"
            type="tel"
            value={form.phone}
            onChange={(phone) => setForm((f) => ({ ...f, phone }))}
          />
          <ReadOnlyValue label="Unique ID" value={text(school.id)} identifier />
        </FormGrid>
      }
    />
  );
}
