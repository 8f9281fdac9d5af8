import { KitField } from '@/ui/kit/KitField';
import { KitSelect } from '@/ui/kit/KitControls';
import { useTeacherPrefs } from '../hooks/useTeacherPrefs';
import { LANDING_TABS, SYNC_INTERVALS, type TeacherPrefs } from '../teacherPrefs';
import { FormGrid } from './FormGrid';
import { SettingsCard } from './SettingsCard';
import { SwitchList } from './SwitchRow';

const SWITCHES = [
  { key: 'compactView', label: 'Compact view', hint: 'Reduce spacing in lists and tables' },
  {
    key: 'notificationsEnabled',
    label: 'Push notifications',
    hint: 'Receive in-app alerts for assignments, reports and reminders',
  },
  { key: 'autoSync', label: 'Background auto-sync', hint: 'Automatically sync data when online' },
  {
    key: 'showAttendanceReminder',
    label: 'Attendance reminder',
    hint: 'Show a reminder to sign in each morning',
  },
] as const;

const INTERVAL_OPTIONS = SYNC_INTERVALS.map((n) => [n, `${n} min`] as const);

export function AppPreferencesSection() {
  const { prefs, change } = useTeacherPrefs();
  return (
    <SettingsCard section="app" title="App Preferences">
      <SwitchList
        specs={SWITCHES}
        form={prefs as unknown as Record<string, unknown>}
        onChange={(key, value) => change(key as keyof TeacherPrefs, value)}
      />
      <FormGrid>
        <KitField label="Sync interval" hint="How often background sync runs">
          <KitSelect
            options={INTERVAL_OPTIONS}
            value={prefs.syncIntervalMin}
            onChange={(e) => change('syncIntervalMin', Number(e.target.value))}
          />
        </KitField>
        <KitField label="Default landing tab" hint="Which section opens first">
          <KitSelect
            options={LANDING_TABS}
            value={prefs.defaultTab}
            onChange={(e) => change('defaultTab', e.target.value)}
          />
        </KitField>
      </FormGrid>
    </SettingsCard>
  );
}
