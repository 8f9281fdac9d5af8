// The settings page's health report card: when the monthly school health report is made and
// e-mailed. The answer is merged into the school record's report preferences.
import { useState } from 'react';
import { useSchoolHealthReport } from '@/ui/healthReport/useSchoolHealthReport';
import { KitField, KitInput, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import type { StoredRecord } from '@/ui/store/records';
import { failureText } from '../hooks/useServerPanel';
import {
  INVALID_SCHEDULE,
  healthReportForm,
  scheduleToSend,
  type HealthReportForm,
} from '../healthReportForm';
import { FormGrid } from './FormGrid';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import { SwitchRow } from './SwitchRow';
import styles from './PolicyPanels.module.css';

const HINT = 'A monthly digest emailed automatically, plus a live dashboard for the current month.';

function preferencesOf(school: StoredRecord): Record<string, unknown> {
  const prefs = school.reportPreferences;
  return prefs && typeof prefs === 'object' && !Array.isArray(prefs)
    ? (prefs as Record<string, unknown>)
    : {};
}

export function HealthReportSection({ school }: { school: StoredRecord }) {
  const notify = useNotify();
  // The current month's report tells when the figures were last worked out.
  const {
    report,
    isOnline: online,
    updateSettings,
    savingSettings: saving,
  } = useSchoolHealthReport();
  // Taken from the school record once; the card's own edits are not undone by a later pull.
  const [form, setForm] = useState<HealthReportForm>(() =>
    healthReportForm(preferencesOf(school).healthReportSettings),
  );
  const toSend = scheduleToSend(form);
  const set = (patch: Partial<HealthReportForm>) => setForm((f) => ({ ...f, ...patch }));

  const save = async () => {
    if (!toSend) return;
    try {
      setForm(healthReportForm(await updateSettings(toSend)));
      notify('success', 'School health report settings updated.');
    } catch (err) {
      notify('error', failureText(err, 'Failed to update school health report settings.'));
    }
  };

  return (
    <SettingsCard
      section="schoolHealthReport"
      title="School Health Report"
      hint={HINT}
      action={{
        label: saving ? 'Saving…' : 'Save settings',
        onClick: () => void save(),
        disabled: saving || !online || !toSend,
      }}
    >
      <div className={styles.stack}>
        <SwitchRow
          label="Automatically generate and email this report every month"
          checked={form.enabled}
          disabled={saving}
          onChange={(enabled) => set({ enabled })}
        />
        <FormGrid>
          <KitField label="Day of month">
            <KitInput
              inputMode="numeric"
              value={form.dayOfMonth}
              disabled={!form.enabled || saving}
              onChange={(e) => set({ dayOfMonth: e.target.value })}
            />
          </KitField>
          <KitField label="Time (24-hour)">
            <KitInput
              value={form.time}
              placeholder="08:00"
              disabled={!form.enabled || saving}
              onChange={(e) => set({ time: e.target.value })}
            />
          </KitField>
        </FormGrid>
        {!toSend ? <Note>{INVALID_SCHEDULE}</Note> : null}
        <SwitchRow
          label="Include individual staff names in the emailed report's punctuality section"
          hint="Off by default — shows an aggregate on-time rate only. The in-app dashboard always shows full detail regardless of this setting."
          checked={form.includeStaffNames}
          disabled={saving}
          onChange={(includeStaffNames) => set({ includeStaffNames })}
        />
        {typeof report?.generatedAt === 'string' ? (
          <p className={styles.computed}>
            Current month last computed {formatDate(report.generatedAt, true)}
          </p>
        ) : null}
        {!online ? <Note>Needs a connection.</Note> : null}
      </div>
    </SettingsCard>
  );
}
