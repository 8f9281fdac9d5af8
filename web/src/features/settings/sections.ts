// The settings page's sections: the sidebar lists them in this order, the cards stand in the
// page in CARD_ORDER.

export interface SettingsSection {
  id: string;
  label: string;
}

export const SECTIONS: readonly SettingsSection[] = [
  { id: 'profile', label: 'School Profile' },
  { id: 'address', label: 'Address' },
  { id: 'branding', label: 'Branding' },
  { id: 'signature', label: 'Signature' },
  { id: 'system', label: 'System Configuration' },
  { id: 'session', label: 'Session Settings' },
  { id: 'security', label: 'Security & Privacy' },
  { id: 'fees', label: 'Fees Structure' },
  { id: 'financePayments', label: 'Finance & Payments' },
  { id: 'attendance', label: 'Attendance Settings' },
  { id: 'teacherAttendance', label: 'Teacher Attendance' },
  { id: 'messaging', label: 'Messaging' },
  { id: 'idCards', label: 'ID Cards' },
  { id: 'reports', label: 'Report Preferences' },
  { id: 'cassScores', label: 'CASS Scores' },
  { id: 'integration', label: 'Integration & API' },
  { id: 'dataManagement', label: 'Data Management' },
  { id: 'mobileApp', label: 'Mobile App Settings' },
  { id: 'feedback', label: 'Feedback & Suggestions' },
  { id: 'support', label: 'Support & Help' },
  { id: 'sync', label: 'Sync & Data' },
  { id: 'controlRoom', label: 'Control Room' },
  { id: 'schoolAlerts', label: 'Early-Warning Alerts' },
  { id: 'riskWeights', label: 'Early-Warning Weights' },
  { id: 'gamification', label: 'Student Points' },
  { id: 'gradeLevels', label: 'Grade Levels' },
  { id: 'schoolHealthReport', label: 'School Health Report Settings' },
  { id: 'crossSchoolBenchmarking', label: 'Cross-School Benchmarking' },
  { id: 'backupRestore', label: 'Backup & Restore' },
  { id: 'continuity', label: 'Continuity' },
  { id: 'account', label: 'Account' },
];

export const CARD_ORDER: readonly string[] = [
  'profile',
  'address',
  'branding',
  'signature',
  'system',
  'session',
  'security',
  'fees',
  'attendance',
  'messaging',
  'teacherAttendance',
  'idCards',
  'cassScores',
  'reports',
  'integration',
  'dataManagement',
  'mobileApp',
  'feedback',
  'support',
  'sync',
  'controlRoom',
  'schoolAlerts',
  'riskWeights',
  'gamification',
  'gradeLevels',
  'schoolHealthReport',
  'crossSchoolBenchmarking',
  'backupRestore',
  'continuity',
  'financePayments',
  'account',
];

export function sectionLabel(id: string): string {
  return SECTIONS.find((s) => s.id === id)?.label ?? id;
}

/** The element id of a section's card, which the sidebar scrolls to. */
export const cardId = (id: string) => `settings-${id}`;
