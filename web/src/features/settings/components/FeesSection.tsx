import { useState } from 'react';
import { FEES_STRUCTURE_SETUP } from '../api/settingsDocuments';

import type { StoredRecord } from '@/ui/store/records';
import { visibleFeeTypes } from '@tvh/common/school/feeTypes';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import { renamedFees } from '../feeTypeChanges';
import { feesForm, feesSection, type FeesForm } from '../schoolForms';
import { FeeTypesPanel } from './FeeTypesPanel';
import { FormGrid, NumberField } from './FormGrid';
import { Note } from './Note';
import { SimpleSection } from './SimpleSection';
import styles from './groups.module.css';

const PERIODS = [
  ['termly', 'Termly Fees'],
  ['annual', 'Annual Fees'],
] as const;

export function FeesSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const [form, setForm] = useState<FeesForm>(() => feesForm(school));
  const types = visibleFeeTypes(school);
  const save = () =>
    saveSection({
      mutation: FEES_STRUCTURE_SETUP,
      field: 'feesStructureSetup',
      input: { feesStructure: feesSection(form) },
      success: 'Fees structure saved',
    });
  return (
    <SimpleSection section="fees" title="Fees Structure" onSave={save}>
      <FeeTypesPanel
        school={school}
        onRenamed={(from, to) => setForm((f) => renamedFees(f, from, to))}
      />
      <Note>
        These amounts are only the starting point for a school&apos;s first term. Each term&apos;s
        fees, a class that pays something different, and one student&apos;s own fees are set in
        Finance → Fees, where they are applied to students.
      </Note>
      {types.length === 0 ? (
        <p className={styles.empty}>No fee types are shown yet.</p>
      ) : (
        PERIODS.map(([period, title]) => (
          <fieldset key={period} className={styles.group}>
            <legend className={styles.legend}>{title}</legend>
            <FormGrid>
              {types.map((t) => (
                <NumberField
                  key={t.name}
                  label={t.name}
                  value={form[period][t.name] ?? 0}
                  min={0}
                  onChange={(v) =>
                    setForm((f) => ({ ...f, [period]: { ...f[period], [t.name]: v } }))
                  }
                />
              ))}
            </FormGrid>
          </fieldset>
        ))
      )}
    </SimpleSection>
  );
}
