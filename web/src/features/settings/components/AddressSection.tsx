import { useState } from 'react';
import { ADDRESS_UPDATE } from '../api/settingsDocuments';
import { titleCase } from '@tvh/common/naming/textCase';
import type { StoredRecord } from '@/ui/store/records';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import { ADDRESS_FIELDS, addressForm } from '../schoolForms';
import { EditableSection } from './EditableSection';
import { FormGrid, ReadOnlyValue, TextField } from './FormGrid';

const labelOf = (key: string) => key[0].toUpperCase() + key.slice(1);

export function AddressSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const [form, setForm] = useState(() => addressForm(school));
  const save = async () =>
    !!(await saveSection({
      mutation: ADDRESS_UPDATE,
      field: 'addressUpdate',
      input: { address: form },
      success: 'Address updated',
    }));
  return (
    <EditableSection
      section="address"
      title="Address"
      onSave={save}
      view={
        <FormGrid>
          {ADDRESS_FIELDS.map((k) => (
            <ReadOnlyValue key={k} label={labelOf(k)} value={titleCase(form[k])} />
          ))}
        </FormGrid>
      }
      edit={
        <FormGrid>
          {ADDRESS_FIELDS.map((k) => (
            <TextField
              key={k}
              label={labelOf(k)}
              value={form[k]}
              onChange={(v) => setForm((f) => ({ ...f, [k]: v }))}
            />
          ))}
        </FormGrid>
      }
    />
  );
}
