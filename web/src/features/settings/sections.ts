// The settings page's sections: the sidebar lists them in this order, the cards stand in the
// page in CARD_ORDER.
import {
  BellRing,
  Calculator,
  CalendarRange,
  ChartColumn,
  CircleUser,
  ClipboardCheck,
  Database,
  FileText,
  GraduationCap,
  HardDriveDownload,
  HeartPulse,
  IdCard,
  LifeBuoy,
  MapPin,
  MessageCircleHeart,
  MessageSquare,
  MonitorCog,
  Palette,
  Plug,
  Receipt,
  RefreshCw,
  Scale,
  School,
  ShieldCheck,
  Signature,
  Siren,
  SlidersHorizontal,
  Smartphone,
  Star,
  UserCheck,
  Wallet,
  type LucideIcon,
} from 'lucide-react';

export interface SettingsSection {
  id: string;
  label: string;
  icon: LucideIcon;
}

export const SECTIONS: readonly SettingsSection[] = [
  { id: 'profile', label: 'School Profile', icon: School },
  { id: 'address', label: 'Address', icon: MapPin },
  { id: 'branding', label: 'Branding', icon: Palette },
  { id: 'signature', label: 'Signature', icon: Signature },
  { id: 'system', label: 'System Configuration', icon: SlidersHorizontal },
  { id: 'session', label: 'Session Settings', icon: CalendarRange },
  { id: 'security', label: 'Security & Privacy', icon: ShieldCheck },
  { id: 'fees', label: 'Fees Structure', icon: Receipt },
  { id: 'financePayments', label: 'Finance & Payments', icon: Wallet },
  { id: 'attendance', label: 'Attendance Settings', icon: ClipboardCheck },
  { id: 'teacherAttendance', label: 'Teacher Attendance', icon: UserCheck },
  { id: 'messaging', label: 'Messaging', icon: MessageSquare },
  { id: 'idCards', label: 'ID Cards', icon: IdCard },
  { id: 'reports', label: 'Report Preferences', icon: FileText },
  { id: 'cassScores', label: 'CASS Scores', icon: Calculator },
  { id: 'integration', label: 'Integration & API', icon: Plug },
  { id: 'dataManagement', label: 'Data Management', icon: Database },
  { id: 'mobileApp', label: 'Mobile App Settings', icon: Smartphone },
  { id: 'feedback', label: 'Feedback & Suggestions', icon: MessageCircleHeart },
  { id: 'support', label: 'Support & Help', icon: LifeBuoy },
  { id: 'sync', label: 'Sync & Data', icon: RefreshCw },
  { id: 'controlRoom', label: 'Control Room', icon: MonitorCog },
  { id: 'schoolAlerts', label: 'Early-Warning Alerts', icon: BellRing },
  { id: 'riskWeights', label: 'Early-Warning Weights', icon: Scale },
  { id: 'gamification', label: 'Student Points', icon: Star },
  { id: 'gradeLevels', label: 'Grade Levels', icon: GraduationCap },
  { id: 'schoolHealthReport', label: 'School Health Report Settings', icon: HeartPulse },
  { id: 'crossSchoolBenchmarking', label: 'Cross-School Benchmarking', icon: ChartColumn },
  { id: 'backupRestore', label: 'Backup & Restore', icon: HardDriveDownload },
  { id: 'continuity', label: 'Continuity', icon: Siren },
  { id: 'account', label: 'Account', icon: CircleUser },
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
