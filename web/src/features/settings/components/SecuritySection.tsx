import { SECURITY_SETTINGS_UPDATE } from '../api/settingsDocuments';
import type { StoredRecord } from '@/ui/store/records';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import { useSectionForm } from '../hooks/useSectionForm';
import { SECURITY_LIMITS, securityForm, settleNumbers, type SecurityForm } from '../schoolForms';
import { FormGrid, NumberField } from './FormGrid';
import { PasswordChange } from './PasswordChange';
import { SimpleSection } from './SimpleSection';
import { SwitchList } from './SwitchRow';

const SWITCHES = [
  {
    key: 'requireSpecialChar',
    label: 'Require a special character',
    hint: 'New passwords must include a symbol (!,@,#, etc.)',
  },
  {
    key: 'twoFactorRequired',
    label: 'Require two-factor authentication',
    hint: 'Staff must verify a second factor when signing in',
  },
];

const NUMBERS: ReadonlyArray<readonly [keyof SecurityForm, string, string | undefined]> = [
  ['passwordMinLength', 'Minimum password length', 'From 6 to 32 characters'],
  ['sessionTimeoutMinutes', 'Session timeout', 'Minutes of inactivity before sign-out'],
  ['maxLoginAttempts', 'Max login attempts', undefined],
  [
    'lockoutDurationMinutes',
    'Lockout duration',
    'Minutes locked out after too many failed attempts',
  ],
  ['auditLogRetentionDays', 'Audit log retention', 'Days activity logs are kept'],
];

export function SecuritySection({ school }: { school: StoredRecord }) {
  const { saveSection, schoolId } = useSchoolSectionSave();
  const { form, setForm, opened, showSaved } = useSectionForm(school, securityForm);
  const save = () =>
    saveSection({
      mutation: SECURITY_SETTINGS_UPDATE,
      field: 'securitySettingsUpdate',
      input: { securitySettings: settleNumbers(form, opened, SECURITY_LIMITS) },
      success: 'Security settings saved',
    }).then(showSaved);
  return (
    <SimpleSection section="security" title="Security & Privacy" onSave={save}>
      <FormGrid>
        {NUMBERS.map(([key, label, hint]) => (
          <NumberField
            key={key}
            label={label}
            hint={hint}
            value={form[key] as string | number}
            min={SECURITY_LIMITS[key].min}
            max={SECURITY_LIMITS[key].max}
            onChange={(v) => setForm((f) => ({ ...f, [key]: v }))}
          />
        ))}
      </FormGrid>
      <SwitchList
        specs={SWITCHES}
        form={form}
        onChange={(k, v) => setForm((f) => ({ ...f, [k]: v }))}
      />
      <PasswordChange userId={schoolId} />
    </SimpleSection>
  );
}
