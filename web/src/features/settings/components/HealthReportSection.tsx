// The settings page's health report card: when the monthly school health report is made and
// e-mailed. The answer is merged into the school record's report preferences.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { mutateOrThrow } from '../../../ui/data/serverCall';
import { useIsOnline } from '../../../ui/data/onlineFlag';
import { KitField, KitInput, useNotify } from '../../../ui/kit';
import { mergeSchool } from '../../../ui/store';
import { useAppDispatch } from '../../../ui/store/hooks';
import type { StoredRecord } from '../../../ui/store/records';
import { UPDATE_HEALTH_REPORT_SETTINGS } from '../../../sync/operations/oversightSettingsDocuments';
import { failureText } from '../hooks/useServerPanel';
import {
  INVALID_SCHEDULE,
  healthReportForm,
  scheduleToSend,
  type HealthReportForm,
  type HealthReportSettings,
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
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const online = useIsOnline();
  // Taken from the school record once; the card's own edits are not undone by a later pull.
  const [form, setForm] = useState<HealthReportForm>(() =>
    healthReportForm(preferencesOf(school).healthReportSettings),
  );
  const [saving, setSaving] = useState(false);
  const toSend = scheduleToSend(form);
  const set = (patch: Partial<HealthReportForm>) => setForm((f) => ({ ...f, ...patch }));

  const save = async () => {
    if (!toSend) return;
    setSaving(true);
    try {
      const data = await mutateOrThrow<{ updateHealthReportSettings: HealthReportSettings }>(
        client,
        UPDATE_HEALTH_REPORT_SETTINGS,
        { ...toSend },
      );
      // The record keeps the four settings, not the answer's type name.
      const { enabled, dayOfMonth, time, includeStaffNames } = data.updateHealthReportSettings;
      const saved = { enabled, dayOfMonth, time, includeStaffNames };
      dispatch(
        mergeSchool({
          reportPreferences: { ...preferencesOf(school), healthReportSettings: saved },
        }),
      );
      setForm(healthReportForm(saved));
      notify('success', 'School health report settings updated.');
    } catch (err) {
      notify('error', failureText(err, 'Failed to update school health report settings.'));
    } finally {
      setSaving(false);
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
        {!online ? <Note>Needs a connection.</Note> : null}
      </div>
    </SettingsCard>
  );
}
