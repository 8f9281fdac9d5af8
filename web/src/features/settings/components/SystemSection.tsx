import { useState } from 'react';
import { SESSION_SETTINGS_UPDATE, SYSTEM_CONFIGURATION_SETUP } from '../api/settingsDocuments';
import { KitField } from '@/ui/kit/KitField';
import { KitSelect } from '@/ui/kit/KitControls';
import type { StoredRecord } from '@/ui/store/records';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import { useSectionForm } from '../hooks/useSectionForm';
import { SYSTEM_LIMITS, sessionForm, systemForm, systemSection } from '../schoolForms';
import { FormGrid, NumberField } from './FormGrid';
import { SimpleSection } from './SimpleSection';
import { SwitchList, SwitchRow } from './SwitchRow';

const SWITCHES = [
  {
    key: 'allowParentAccess',
    label: 'Allow parent access',
    hint: "Grant parents access to view their child's academic progress, attendance and reports",
  },
  {
    key: 'enableGradingOverrides',
    label: 'Grading overrides',
    hint: 'Allow teachers to manually override calculated grades',
  },
  {
    key: 'signupOption',
    label: 'Teacher signup option',
    hint: 'Let teachers self-register using the school ID',
  },
  {
    key: 'enableOnlineExams',
    label: 'Enable online exams',
    hint: 'Allow students to take computer-based tests and exams',
  },
  {
    key: 'parentNotifications',
    label: 'Parent notifications',
    hint: 'Notify parents about progress, deadlines and school news',
  },
  {
    key: 'privacy',
    label: 'Show school details',
    hint: 'Show school email and unique ID to other users',
  },
];

const FREQUENCIES = [
  ['weekly', 'Weekly'],
  ['monthly', 'Monthly'],
  ['termly', 'Termly'],
] as const;

export function SystemSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const { form, setForm, opened, showSaved } = useSectionForm(school, systemForm);
  const save = () =>
    saveSection({
      mutation: SYSTEM_CONFIGURATION_SETUP,
      field: 'systemConfigurationSetup',
      input: { systemConfiguration: systemSection(form, opened) },
      success: 'System configuration saved',
    }).then(showSaved);
  return (
    <SimpleSection section="system" title="System Configuration" onSave={save}>
      <SwitchList
        specs={SWITCHES}
        form={form}
        onChange={(k, v) => setForm((f) => ({ ...f, [k]: v }))}
      />
      <FormGrid>
        <KitField label="Newsletter frequency">
          <KitSelect
            options={FREQUENCIES}
            value={form.newsletterFrequency}
            onChange={(e) => setForm((f) => ({ ...f, newsletterFrequency: e.target.value }))}
          />
        </KitField>
        <NumberField
          label="Number of periods per day"
          hint="From 5 to 20"
          value={form.noOfPeriods}
          min={SYSTEM_LIMITS.noOfPeriods.min}
          max={SYSTEM_LIMITS.noOfPeriods.max}
          onChange={(v) => setForm((f) => ({ ...f, noOfPeriods: v }))}
        />
      </FormGrid>
    </SimpleSection>
  );
}

export function SessionSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const [form, setForm] = useState(() => sessionForm(school));
  const save = () =>
    saveSection({
      mutation: SESSION_SETTINGS_UPDATE,
      field: 'sessionSettingsUpdate',
      input: { sessionSettings: form },
      success: 'Session settings saved',
    });
  return (
    <SimpleSection section="session" title="Session Settings" onSave={save}>
      <SwitchRow
        label="Session spans two calendar years"
        hint="Enable this if a session starts mid-year and runs into the next calendar year (e.g. September–July). Determines which years a session can be activated in."
        checked={form.spansTwoYears}
        onChange={(spansTwoYears) => setForm({ spansTwoYears })}
      />
    </SimpleSection>
  );
}
