import { useState } from 'react';
import { SYSTEM_CONFIGURATION_SETUP } from '../../api/setupDocuments';
import { KitField, KitInput, KitSelect } from '@/ui/kit';
import { DEFAULT_SYSTEM_CONFIGURATION, NEWSLETTER_FREQUENCIES, overlay } from '../../setupDefaults';
import { StepFrame } from '../StepFrame';
import { ToggleField } from '../ToggleField';
import type { StepProps } from './stepProps';
import form from '../setupForm.module.css';

type Configuration = typeof DEFAULT_SYSTEM_CONFIGURATION;
type Flag =
  | 'allowParentAccess'
  | 'enableGradingOverrides'
  | 'enableOnlineExams'
  | 'privacy'
  | 'signupOption';

const SWITCHES: ReadonlyArray<[Flag, string, string?]> = [
  ['allowParentAccess', 'Allow Parent Access'],
  ['enableGradingOverrides', 'Enable Grading Overrides'],
  ['enableOnlineExams', 'Enable Online Exams'],
];

const MIN_PERIODS = 5;
const MAX_PERIODS = 20;

/** Step 3: what the system allows, how many periods a day has, and the newsletter. */
export function SystemConfigurationStep({ school, save, running, onSaved }: StepProps) {
  const [config, setConfig] = useState<Configuration>(() =>
    overlay(DEFAULT_SYSTEM_CONFIGURATION, school.systemConfiguration),
  );
  const set = (patch: Partial<Configuration>) => setConfig((c) => ({ ...c, ...patch }));
  const setCommunication = (patch: Partial<Configuration['parentCommunication']>) =>
    set({ parentCommunication: { ...config.parentCommunication, ...patch } });

  const submit = async () => {
    const periods = Math.min(MAX_PERIODS, Math.max(MIN_PERIODS, Number(config.noOfPeriods) || 10));
    const saved = await save(SYSTEM_CONFIGURATION_SETUP, 'systemConfigurationSetup', {
      id: school.id,
      systemConfiguration: { ...config, noOfPeriods: periods },
    });
    if (saved) onSaved();
  };

  const toggle = (key: Flag, label: string, hint?: string) => (
    <ToggleField
      key={key}
      label={label}
      hint={hint}
      checked={config[key]}
      onChange={(v) => set({ [key]: v })}
      disabled={running}
    />
  );

  return (
    <StepFrame
      step={3}
      label="System Configuration"
      title="Set Up System Preferences"
      onSave={submit}
      onSkip={submit}
      skipLabel="Skip — use default settings"
      disabled={running}
    >
      <div className={form.group}>
        {SWITCHES.map(([key, label]) => toggle(key, label))}
        <ToggleField
          label="Allow Notifications"
          checked={config.parentCommunication.parentNotifications}
          onChange={(v) => setCommunication({ parentNotifications: v })}
          disabled={running}
        />
        {toggle('privacy', 'Privacy', 'Show school details such as email and Ids')}
        {toggle(
          'signupOption',
          'Signup Option',
          "Allow teachers create their account themselves. They'd require the school's id",
        )}
      </div>
      <div className={form.grid}>
        <KitField label="Periods Per Day">
          <KitInput
            type="number"
            min={MIN_PERIODS}
            max={MAX_PERIODS}
            value={config.noOfPeriods}
            onChange={(e) => set({ noOfPeriods: Number(e.target.value) })}
          />
        </KitField>
        <KitField label="Newsletter Frequency">
          <KitSelect
            value={config.parentCommunication.newsletterFrequency}
            options={NEWSLETTER_FREQUENCIES}
            onChange={(e) => setCommunication({ newsletterFrequency: e.target.value })}
          />
        </KitField>
      </div>
    </StepFrame>
  );
}
