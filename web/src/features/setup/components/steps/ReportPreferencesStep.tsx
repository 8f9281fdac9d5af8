import { useState } from 'react';
import { REPORT_PREFERENCES_SETUP } from '../../api/setupDocuments';
import { KitField, KitInput } from '@/ui/kit';
import { DEFAULT_REPORT_PREFERENCES, overlay } from '../../setupDefaults';
import { StepFrame } from '../StepFrame';
import { ToggleField } from '../ToggleField';
import type { StepProps } from './stepProps';
import form from '../setupForm.module.css';

type Preferences = typeof DEFAULT_REPORT_PREFERENCES;

/** Step 7: how report cards are titled and what they show. */
export function ReportPreferencesStep({ school, save, running, onSaved }: StepProps) {
  const [prefs, setPrefs] = useState<Preferences>(() =>
    overlay(DEFAULT_REPORT_PREFERENCES, school.reportPreferences),
  );
  const setSection = <K extends keyof Preferences>(key: K, patch: Partial<Preferences[K]>) =>
    setPrefs((p) => ({ ...p, [key]: { ...p[key], ...patch } }));

  const submit = async () => {
    // Only this step's keys are sent: other report settings belong to the settings pages.
    const saved = await save(REPORT_PREFERENCES_SETUP, 'reportPreferencesSetup', {
      id: school.id,
      reportPreferences: prefs,
    });
    if (saved) onSaved();
  };

  return (
    <StepFrame
      step={7}
      label="Report Preferences"
      title="Set Your Report Preferences"
      onSave={submit}
      onSkip={submit}
      skipLabel="Skip — use default report preferences"
      disabled={running}
    >
      <KitField label="Report card title">
        <KitInput
          value={prefs.reportCardSettings.reportCardTitle}
          placeholder="e.g. Terminal Report"
          onChange={(e) => setSection('reportCardSettings', { reportCardTitle: e.target.value })}
        />
      </KitField>
      <div className={form.group}>
        <ToggleField
          label="Show school logo on report card"
          on="Shown"
          off="Hidden"
          checked={prefs.schoolDetailsSettings.showSchoolLogo}
          onChange={(v) => setSection('schoolDetailsSettings', { showSchoolLogo: v })}
        />
        <ToggleField
          label="Show school stamp on report card"
          on="Shown"
          off="Hidden"
          checked={prefs.schoolDetailsSettings.showStamp}
          onChange={(v) => setSection('schoolDetailsSettings', { showStamp: v })}
        />
      </div>
      <div className={form.grid}>
        <KitField label="Default academic summary remark">
          <KitInput
            value={prefs.remarksSettings.defaultAcademicSummary}
            placeholder="e.g. A promising term overall"
            onChange={(e) =>
              setSection('remarksSettings', { defaultAcademicSummary: e.target.value })
            }
          />
        </KitField>
        <KitField label="Default behavioral note">
          <KitInput
            value={prefs.remarksSettings.defaultBehavioralNote}
            placeholder="e.g. Well behaved and respectful"
            onChange={(e) =>
              setSection('remarksSettings', { defaultBehavioralNote: e.target.value })
            }
          />
        </KitField>
      </div>
    </StepFrame>
  );
}
