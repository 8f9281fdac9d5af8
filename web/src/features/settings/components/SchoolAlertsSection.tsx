// The settings page's early-warning card: whether the daily check of the school's records runs,
// and which of its rules raise alerts. Every change is saved at once.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { queryOrThrow } from '@/ui/data/serverCall';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  SCHOOL_ALERT_SETTINGS,
  UPDATE_SCHOOL_ALERT_SETTINGS,
} from '../api/oversightSettingsDocuments';
import { useServerPanel } from '../hooks/useServerPanel';
import { rulesOffAfter, type SchoolAlertSettingsChange } from '../schoolAlertSettings';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import { SwitchRow } from './SwitchRow';
import styles from './PolicyPanels.module.css';

const HINT =
  "Each morning TVH checks your school's records and raises an alert when something needs a look. Serious alerts are sent as a notification; the rest are summarised every Monday. See them under Report Management → Early-Warning Alerts.";

function AlertSettingsPanel() {
  const client = useApolloClient();
  const runMutation = useToastedMutation();
  const load = useCallback(async () => {
    const data = await queryOrThrow(client, SCHOOL_ALERT_SETTINGS);
    return data.schoolAlertSettings;
  }, [client]);
  const { state, show } = useServerPanel(load);
  const [saving, setSaving] = useState(false);

  if (state.status === 'loading') return <Note>Loading…</Note>;
  if (state.status === 'failed') return <Note>{state.message}</Note>;
  const settings = state.data;

  const save = async (variables: SchoolAlertSettingsChange) => {
    setSaving(true);
    const data = await runMutation(UPDATE_SCHOOL_ALERT_SETTINGS, variables, 'Saved.');
    if (data?.updateSchoolAlertSettings) show(data.updateSchoolAlertSettings);
    setSaving(false);
  };

  return (
    <div className={styles.stack}>
      <SwitchRow
        label="Check my school every day"
        hint={
          settings.lastRunAt
            ? `Last checked ${formatDate(settings.lastRunAt, true)}.`
            : 'Not checked yet.'
        }
        checked={settings.enabled}
        disabled={saving}
        onChange={(enabled) => void save({ enabled })}
      />
      <fieldset className={styles.plain}>
        <legend className={styles.legend}>Rules</legend>
        {settings.rules.map((r) => (
          <SwitchRow
            key={r.rule}
            label={r.label}
            hint={`${r.description} ${r.howWorkedOut}`}
            checked={r.enabled}
            disabled={saving || !settings.enabled}
            onChange={(on) => void save({ disabledRules: rulesOffAfter(settings, r.rule, on) })}
          />
        ))}
      </fieldset>
    </div>
  );
}

export function SchoolAlertsSection() {
  const online = useIsOnline();
  return (
    <SettingsCard section="schoolAlerts" title="Early-warning alerts" hint={HINT}>
      {online ? <AlertSettingsPanel /> : <Note>Needs a connection.</Note>}
    </SettingsCard>
  );
}
