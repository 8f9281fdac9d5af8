import { useState } from 'react';
import { REPORT_PREFERENCES_SETUP } from '../api/settingsDocuments';
import { KitButton } from '@/ui/kit/KitButton';
import { KitField } from '@/ui/kit/KitField';
import { KitInput, KitTextArea } from '@/ui/kit/KitControls';
import type { StoredRecord } from '@/ui/store/records';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import { normaliseReportPreferences } from '@tvh/common/school/reportPreferences';
import { PREFERENCE_GROUPS } from '../reportPreferenceGroups';
import { reportPreferencesForm } from '../schoolForms';
import { FormGrid } from './FormGrid';
import { SimpleSection } from './SimpleSection';
import { SwitchRow } from './SwitchRow';
import styles from './ReportPreferencesSection.module.css';

type Loose = Record<string, unknown>;
const obj = (v: unknown): Loose =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Loose) : {};

/** Table rows as lists of texts, whatever shape they were stored in. */
function rowsOf(value: unknown, width: number): string[][] {
  if (!Array.isArray(value)) return [];
  return value.map((row) => {
    const cells = Array.isArray(row) ? row : Object.values(obj(row));
    return Array.from({ length: width }, (_, i) => (cells[i] == null ? '' : String(cells[i])));
  });
}

function RowsTable({
  title,
  columns,
  rows,
  addLabel,
  onChange,
}: {
  title: string;
  columns: readonly string[];
  rows: string[][];
  addLabel: string;
  onChange: (rows: string[][]) => void;
}) {
  return (
    <div className={styles.table}>
      <h3 className={styles.subTitle}>{title}</h3>
      {rows.map((row, r) => (
        <div key={r} className={styles.tableRow}>
          {columns.map((column, c) => (
            <KitInput
              key={column}
              aria-label={`${title} ${column} ${r + 1}`}
              placeholder={column}
              value={row[c]}
              onChange={(e) =>
                onChange(
                  rows.map((x, i) =>
                    i === r ? x.map((v, j) => (j === c ? e.target.value : v)) : x,
                  ),
                )
              }
            />
          ))}
          <KitButton kind="ghost" onClick={() => onChange(rows.filter((_, i) => i !== r))}>
            Remove row
          </KitButton>
        </div>
      ))}
      <div>
        <KitButton kind="ghost" onClick={() => onChange([...rows, columns.map(() => '')])}>
          + {addLabel}
        </KitButton>
      </div>
    </div>
  );
}

export function ReportPreferencesSection({ school }: { school: StoredRecord }) {
  const { saveSection } = useSchoolSectionSave();
  const [prefs, setPrefs] = useState<Loose>(() => reportPreferencesForm(school));
  const setIn = (group: string, key: string, value: unknown) =>
    setPrefs((p) => ({ ...p, [group]: { ...obj(p[group]), [key]: value } }));
  const remarks = obj(prefs.remarksSettings);
  const card = obj(prefs.reportCardSettings);

  const save = () =>
    saveSection({
      mutation: REPORT_PREFERENCES_SETUP,
      field: 'reportPreferencesSetup',
      input: { reportPreferences: normaliseReportPreferences(prefs) },
      success: 'Report preferences saved',
    });

  return (
    <SimpleSection section="reports" title="Report Preferences" onSave={save}>
      <div className={styles.groups}>
        {PREFERENCE_GROUPS.map((g) => (
          <fieldset key={g.key} className={styles.group}>
            <legend className={styles.legend}>{g.title}</legend>
            {g.fields.map((f) => (
              <SwitchRow
                key={f.key}
                label={f.label}
                hint={f.hint}
                checked={obj(prefs[g.key])[f.key] === true}
                onChange={(v) => setIn(g.key, f.key, v)}
              />
            ))}
          </fieldset>
        ))}
      </div>
      <h3 className={styles.subTitle}>Remark Text</h3>
      <FormGrid>
        <KitField label="Default academic summary">
          <KitTextArea
            rows={2}
            value={String(remarks.defaultAcademicSummary ?? '')}
            onChange={(e) => setIn('remarksSettings', 'defaultAcademicSummary', e.target.value)}
          />
        </KitField>
        <KitField label="Default behavioural note">
          <KitTextArea
            rows={2}
            value={String(remarks.defaultBehavioralNote ?? '')}
            onChange={(e) => setIn('remarksSettings', 'defaultBehavioralNote', e.target.value)}
          />
        </KitField>
        <KitField label="Report card title">
          <KitInput
            value={String(card.reportCardTitle ?? '')}
            onChange={(e) => setIn('reportCardSettings', 'reportCardTitle', e.target.value)}
          />
        </KitField>
      </FormGrid>
      <RowsTable
        title="Grading System"
        columns={['Range', 'Grade', 'Remark']}
        rows={rowsOf(prefs.gradeSystem, 3)}
        addLabel="Add grade band"
        onChange={(rows) => setPrefs((p) => ({ ...p, gradeSystem: rows }))}
      />
      <RowsTable
        title="Rating Keys"
        columns={['Key', 'Description']}
        rows={rowsOf(prefs.ratingKeys, 2)}
        addLabel="Add rating key"
        onChange={(rows) => setPrefs((p) => ({ ...p, ratingKeys: rows }))}
      />
    </SimpleSection>
  );
}
