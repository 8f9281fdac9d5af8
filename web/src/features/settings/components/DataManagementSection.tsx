import {
  DATA_MANAGEMENT_SETTINGS_UPDATE,
  MOBILE_APP_SETTINGS_UPDATE,
} from '../api/settingsDocuments';
import type { StoredRecord } from '@/ui/store/records';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import { useSectionForm } from '../hooks/useSectionForm';
import {
  DATA_MANAGEMENT_LIMITS,
  MOBILE_APP_LIMITS,
  dataManagementForm,
  mobileAppForm,
  settleNumbers,
} from '../schoolForms';
import { FormGrid, NumberField } from './FormGrid';
import { LocalDatabaseNote } from './LocalDatabaseNote';
import { SimpleSection } from './SimpleSection';
import { SwitchList } from './SwitchRow';

export function DataManagementSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const { form, setForm, opened, showSaved } = useSectionForm(school, dataManagementForm);
  const save = () =>
    saveSection({
      mutation: DATA_MANAGEMENT_SETTINGS_UPDATE,
      field: 'dataManagementSettingsUpdate',
      input: {
        dataManagementSettings: settleNumbers(form, opened, DATA_MANAGEMENT_LIMITS),
      },
      success: 'Data management settings saved',
    }).then(showSaved);
  return (
    <SimpleSection section="dataManagement" title="Data Management" onSave={save}>
      <SwitchList
        specs={[
          { key: 'autoBackupEnabled', label: 'Automatic backups' },
          {
            key: 'allowDataExport',
            label: 'Allow data export',
            hint: 'Let administrators export school data',
          },
        ]}
        form={form}
        onChange={(k, v) => setForm((f) => ({ ...f, [k]: v }))}
      />
      <FormGrid>
        <NumberField
          label="Backup frequency (days)"
          value={form.backupFrequencyDays}
          min={1}
          onChange={(v) => setForm((f) => ({ ...f, backupFrequencyDays: v }))}
        />
        <NumberField
          label="Data retention (months)"
          value={form.dataRetentionMonths}
          min={1}
          onChange={(v) => setForm((f) => ({ ...f, dataRetentionMonths: v }))}
        />
      </FormGrid>
      <LocalDatabaseNote />
    </SimpleSection>
  );
}

export function MobileAppSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const { form, setForm, opened, showSaved } = useSectionForm(school, mobileAppForm);
  const save = () =>
    saveSection({
      mutation: MOBILE_APP_SETTINGS_UPDATE,
      field: 'mobileAppSettingsUpdate',
      input: { mobileAppSettings: settleNumbers(form, opened, MOBILE_APP_LIMITS) },
      success: 'Mobile app settings saved',
    }).then(showSaved);
  return (
    <SimpleSection section="mobileApp" title="Mobile App Settings" onSave={save}>
      <SwitchList
        specs={[
          { key: 'enabled', label: 'Enable mobile app access' },
          { key: 'allowParentLogin', label: 'Allow parent login' },
          { key: 'allowStudentLogin', label: 'Allow student login' },
          {
            key: 'requirePinLogin',
            label: 'Require PIN login',
            hint: 'Use a short PIN instead of a full password on mobile',
          },
        ]}
        form={form}
        onChange={(k, v) => setForm((f) => ({ ...f, [k]: v }))}
      />
      <FormGrid>
        <NumberField
          label="Session duration (hours)"
          value={form.sessionDurationHours}
          min={1}
          onChange={(v) => setForm((f) => ({ ...f, sessionDurationHours: v }))}
        />
      </FormGrid>
    </SimpleSection>
  );
}
