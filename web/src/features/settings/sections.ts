// The settings page's sections: the sidebar lists them in this order, the cards stand in the
// page in CARD_ORDER.

export interface SettingsSection {
  id: string;
  label: string;
  /** A one-character mark drawn in the sidebar. */
  icon: string;
}

export const SECTIONS: readonly SettingsSection[] = [
  { id: 'profile', label: 'School Profile', icon: '🏫' },
  { id: 'address', label: 'Address', icon: '📍' },
  { id: 'branding', label: 'Branding', icon: '🎨' },
  { id: 'signature', label: 'Signature', icon: '✍' },
  { id: 'system', label: 'System Configuration', icon: '⚙' },
  { id: 'session', label: 'Session Settings', icon: '📅' },
  { id: 'security', label: 'Security & Privacy', icon: '🔒' },
  { id: 'fees', label: 'Fees Structure', icon: '💰' },
  { id: 'financePayments', label: 'Finance & Payments', icon: '💳' },
  { id: 'attendance', label: 'Attendance Settings', icon: '✅' },
  { id: 'teacherAttendance', label: 'Teacher Attendance', icon: '🧑‍🏫' },
  { id: 'messaging', label: 'Messaging', icon: '💬' },
  { id: 'idCards', label: 'ID Cards', icon: '🪪' },
  { id: 'reports', label: 'Report Preferences', icon: '📄' },
  { id: 'cassScores', label: 'CASS Scores', icon: '📊' },
  { id: 'integration', label: 'Integration & API', icon: '🔌' },
  { id: 'dataManagement', label: 'Data Management', icon: '🗄' },
  { id: 'mobileApp', label: 'Mobile App Settings', icon: '📱' },
  { id: 'feedback', label: 'Feedback & Suggestions', icon: '💡' },
  { id: 'support', label: 'Support & Help', icon: '❓' },
  { id: 'sync', label: 'Sync & Data', icon: '🔄' },
  { id: 'controlRoom', label: 'Control Room', icon: '🛰' },
  { id: 'schoolAlerts', label: 'Early-Warning Alerts', icon: '🔔' },
  { id: 'riskWeights', label: 'Early-Warning Weights', icon: '⚖' },
  { id: 'gamification', label: 'Student Points', icon: '⭐' },
  { id: 'gradeLevels', label: 'Grade Levels', icon: '🎓' },
  { id: 'schoolHealthReport', label: 'School Health Report Settings', icon: '🩺' },
  { id: 'crossSchoolBenchmarking', label: 'Cross-School Benchmarking', icon: '📈' },
  { id: 'backupRestore', label: 'Backup & Restore', icon: '💾' },
  { id: 'continuity', label: 'Continuity', icon: '🛟' },
  { id: 'account', label: 'Account', icon: '👤' },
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
