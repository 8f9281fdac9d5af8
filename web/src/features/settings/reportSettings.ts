// The report settings page's part of the report preferences: what a student sees of analytics
// and discipline, and the report card layout.
import { normaliseReportPreferences } from '@tvh/common/school/reportPreferences';

type Loose = Record<string, unknown>;
const obj = (v: unknown): Loose =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Loose) : {};
const bool = (v: unknown, start: boolean) => (typeof v === 'boolean' ? v : start);

export type CardStyle = 'CLASSIC' | 'MODERN' | 'COMPACT';

export interface ReportSettingsForm {
  analyticsSettings: {
    showToStudents: boolean;
    showClassComparison: boolean;
    showTrends: boolean;
    showStatistics: boolean;
  };
  disciplinarySettings: { showToStudents: boolean; showToParents: boolean };
  style: CardStyle;
}

const STYLES: readonly CardStyle[] = ['CLASSIC', 'MODERN', 'COMPACT'];

export function reportSettingsForm(reportPreferences: unknown): ReportSettingsForm {
  const prefs = obj(reportPreferences);
  const a = obj(prefs.analyticsSettings);
  const d = obj(prefs.disciplinarySettings);
  const style = obj(prefs.reportCardSettings).style;
  return {
    analyticsSettings: {
      showToStudents: bool(a.showToStudents, false),
      showClassComparison: bool(a.showClassComparison, true),
      showTrends: bool(a.showTrends, true),
      showStatistics: bool(a.showStatistics, true),
    },
    disciplinarySettings: {
      showToStudents: bool(d.showToStudents, false),
      showToParents: bool(d.showToParents, true),
    },
    style: STYLES.includes(style as CardStyle) ? (style as CardStyle) : 'CLASSIC',
  };
}

/** The whole section as sent: every stored preference kept, this page's three parts over it. */
export function reportSettingsSection(reportPreferences: unknown, form: ReportSettingsForm): Loose {
  const stored = normaliseReportPreferences(reportPreferences);
  return {
    ...stored,
    analyticsSettings: { ...form.analyticsSettings },
    disciplinarySettings: { ...form.disciplinarySettings },
    reportCardSettings: { ...obj(stored.reportCardSettings), style: form.style },
  };
}

/** What the school record keeps after a save: the section sent, with the answer's groups over it. */
export function savedReportPreferences(sent: Loose, answer: unknown): Loose {
  const groups = normaliseReportPreferences(answer);
  const out: Loose = { ...sent };
  for (const key of ['analyticsSettings', 'disciplinarySettings', 'reportCardSettings']) {
    if (groups[key] && typeof groups[key] === 'object')
      out[key] = { ...obj(sent[key]), ...obj(groups[key]) };
  }
  return out;
}
