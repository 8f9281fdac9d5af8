import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { REPORT_SETTINGS_SETUP } from '../api/settingsDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton } from '@/ui/kit/KitButton';
import { KitPage } from '@/ui/kit/KitPage';
import { useNotify } from '@/ui/kit/useNotify';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import { keepSchool } from '@/ui/store/keepSchool';
import { StyleSamples } from '../components/StyleSamples';
import { SwitchRow } from '../components/SwitchRow';
import {
  reportSettingsForm,
  reportSettingsSection,
  savedReportPreferences,
  type ReportSettingsForm,
} from '../reportSettings';
import styles from './AdminReportSettings.module.css';

const ANALYTICS_PARTS = [
  ['showClassComparison', 'Class average & rank comparison'],
  ['showTrends', 'Performance trends'],
  ['showStatistics', 'Class-wide statistics'],
] as const;

export function AdminReportSettings() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const school = useAppSelector((s) => s.school.school);
  const [form, setForm] = useState<ReportSettingsForm>(() =>
    reportSettingsForm(school.reportPreferences),
  );
  const [saving, setSaving] = useState(false);
  const analytics = (key: keyof ReportSettingsForm['analyticsSettings'], v: boolean) =>
    setForm((f) => ({ ...f, analyticsSettings: { ...f.analyticsSettings, [key]: v } }));
  const discipline = (key: keyof ReportSettingsForm['disciplinarySettings'], v: boolean) =>
    setForm((f) => ({ ...f, disciplinarySettings: { ...f.disciplinarySettings, [key]: v } }));

  const save = async () => {
    if (!school.id) return;
    const reportPreferences = reportSettingsSection(school.reportPreferences, form);
    setSaving(true);
    try {
      const data = await mutateOrThrow(
        client,
        REPORT_SETTINGS_SETUP,
        { input: { id: school.id, reportPreferences } },
        { fetchPolicy: 'no-cache' },
      );
      const answer = data.reportPreferencesSetup;
      const saved = savedReportPreferences(reportPreferences, answer?.reportPreferences);
      // Kept locally too, so a sync pass ending before the change is pulled cannot undo it.
      await dispatch(keepSchool({ reportPreferences: saved }, 'report settings'));
      notify('success', 'Report settings saved');
    } catch (err) {
      notify('error', (err instanceof Error && err.message) || 'Could not save settings.');
    } finally {
      setSaving(false);
    }
  };

  return (
    <KitPage
      title="Report settings"
      hint="What students see of their own reports, and how printed report cards look."
      actions={
        <KitButton onClick={() => void save()} busy={saving} busyLabel="Saving…">
          <span aria-hidden="true">✓</span> Save changes
        </KitButton>
      }
    >
      <div className={styles.columns}>
        <section className={styles.card} aria-labelledby="analytics-title">
          <h2 id="analytics-title" className={styles.title}>
            Analytics &amp; statistics
          </h2>
          <p className={styles.hint}>
            Admins and teachers always see full stats and analysis on every report, regardless of
            these settings — this only controls what a student sees on their own report.
          </p>
          <div className={styles.switches}>
            <SwitchRow
              label="Show analytics section to students"
              checked={form.analyticsSettings.showToStudents}
              onChange={(v) => analytics('showToStudents', v)}
            />
            {form.analyticsSettings.showToStudents
              ? ANALYTICS_PARTS.map(([key, label]) => (
                  <SwitchRow
                    key={key}
                    label={label}
                    checked={form.analyticsSettings[key]}
                    onChange={(v) => analytics(key, v)}
                  />
                ))
              : null}
          </div>
        </section>
        <section className={styles.card} aria-labelledby="discipline-title">
          <h2 id="discipline-title" className={styles.title}>
            Disciplinary records
          </h2>
          <div className={styles.switches}>
            <SwitchRow
              label="Show disciplinary records to students"
              checked={form.disciplinarySettings.showToStudents}
              onChange={(v) => discipline('showToStudents', v)}
            />
            <SwitchRow
              label="Show disciplinary records to parents"
              checked={form.disciplinarySettings.showToParents}
              onChange={(v) => discipline('showToParents', v)}
            />
          </div>
        </section>
      </div>
      <section className={styles.card} aria-labelledby="style-title">
        <h2 id="style-title" className={styles.title}>
          Report card style
        </h2>
        <StyleSamples chosen={form.style} onChoose={(style) => setForm((f) => ({ ...f, style }))} />
      </section>
    </KitPage>
  );
}
