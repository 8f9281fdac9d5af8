// The side items of the section layouts. An item opens `to` (absolute, or relative to the
// section; "" is the section's own page) and is active when its word is a segment of the path,
// unless one of its `notOn` words is a segment too, or its own rule decides.

import {
  Award,
  BadgeCheck,
  BedDouble,
  Building,
  Bus,
  Calculator,
  Calendar,
  CalendarCheck,
  CalendarClock,
  CalendarDays,
  CalendarRange,
  ChartColumn,
  CircleHelp,
  ClipboardCheck,
  ClipboardList,
  Clock,
  FileQuestionMark,
  FileText,
  Flag,
  Gavel,
  Gift,
  GraduationCap,
  HeartPulse,
  House,
  IdCard,
  LayoutDashboard,
  Library,
  Lightbulb,
  ListChecks,
  ListTree,
  Megaphone,
  MessagesSquare,
  Monitor,
  NotebookPen,
  NotebookText,
  Package,
  PencilLine,
  Plus,
  Route,
  Scale,
  School,
  ScrollText,
  Settings,
  Sheet,
  ShieldAlert,
  ShieldCheck,
  Tags,
  Target,
  Trash2,
  TriangleAlert,
  Trophy,
  Upload,
  UserCheck,
  Users,
  UsersRound,
  Vote,
  Wallet,
  Wrench,
  Zap,
  type LucideIcon,
} from 'lucide-react';

export interface SectionItem {
  name: string;
  icon: LucideIcon;
  to: string;
  /** The segment that marks the item active; the last word of `to` when not given. */
  word?: string;
  notOn?: readonly string[];
  /** Replaces the segment test. */
  rule?: (pathname: string) => boolean;
}

export interface SectionSpec {
  /** The section's own path. */
  base: string;
  header: string;
  items: readonly SectionItem[];
}

function lastWord(path: string): string {
  const parts = path.split('/').filter(Boolean);
  return parts[parts.length - 1] ?? '';
}

/** The absolute path an item opens. */
export function itemTarget(base: string, item: SectionItem): string {
  if (item.to.startsWith('/')) return item.to;
  return item.to ? `${base}/${item.to}` : base;
}

export function isItemActive(base: string, item: SectionItem, pathname: string): boolean {
  if (item.rule) return item.rule(pathname);
  const segments = pathname.split('/').filter(Boolean);
  const word = item.word ?? lastWord(itemTarget(base, item));
  if (!segments.includes(word)) return false;
  return !(item.notOn ?? []).some((w) => segments.includes(w));
}

/**
 * Which items are marked on a path: one place at a time, so when several items' words match,
 * only the one opening the deepest path stays marked (a page below "Teachers" marks itself
 * alone).
 */
export function activeItems(
  base: string,
  items: readonly SectionItem[],
  pathname: string,
): boolean[] {
  const matched = items.map((item) => isItemActive(base, item, pathname));
  const depth = (item: SectionItem) => itemTarget(base, item).split('/').filter(Boolean).length;
  const deepest = Math.max(-1, ...items.filter((_, i) => matched[i]).map(depth));
  return items.map((item, i) => matched[i] && depth(item) === deepest);
}

const endsWith = (suffix: string) => (pathname: string) =>
  pathname.replace(/\/+$/, '').endsWith(suffix);

export const SECTIONS: Readonly<Record<string, SectionSpec>> = {
  'student-section': {
    base: '/admin/students',
    header: 'Student Management',
    items: [
      { name: 'All', icon: Users, to: '', notOn: ['attendance', 'alumni', 'parents', 'id-cards'] },
      { name: 'Attendance', icon: CalendarCheck, to: 'attendance' },
      { name: 'Alumni', icon: GraduationCap, to: 'alumni' },
      { name: 'Parents', icon: UsersRound, to: 'parents' },
      { name: 'ID Cards', icon: IdCard, to: 'id-cards' },
    ],
  },
  'awards-section': {
    base: '/admin/awards',
    header: 'Awards',
    items: [
      { name: 'View Awards', icon: Trophy, to: '/admin/awards', notOn: ['voting'] },
      { name: 'Voting', icon: Vote, to: 'voting' },
    ],
  },
  'engagement-layout': {
    base: '/admin/engagement',
    header: 'STUDENT ENGAGEMENT',
    items: [
      // The index is the overview: both mark the same item.
      {
        name: 'Overview',
        icon: LayoutDashboard,
        to: 'overview',
        rule: (path) => /^\/admin\/engagement(\/overview)?\/?$/.test(path),
      },
      { name: 'Challenges', icon: Target, to: 'challenges' },
      { name: 'Houses', icon: House, to: 'houses' },
      { name: 'Double-XP Events', icon: Zap, to: 'events' },
      { name: 'Badges', icon: BadgeCheck, to: 'badges' },
      { name: 'Prizes', icon: Gift, to: 'prizes' },
      { name: 'Fact or Fiction', icon: CircleHelp, to: 'facts' },
    ],
  },
  'clubs-section': {
    base: '/admin/clubs',
    header: 'Clubs',
    items: [
      { name: 'Clubs', icon: UsersRound, to: '/admin/clubs', notOn: ['membership'] },
      { name: 'Membership & Dues', icon: Wallet, to: 'membership' },
    ],
  },
  'assessment-section': {
    base: '/admin/exams',
    header: 'Assessment Manager',
    items: [
      {
        name: 'Assessments',
        icon: ClipboardCheck,
        to: '/admin/exams',
        notOn: ['monitor', 'analytics'],
      },
      { name: 'Exam Monitor', icon: Monitor, to: 'monitor' },
      { name: 'Analytics', icon: ChartColumn, to: 'analytics' },
    ],
  },
  'classes-section': {
    base: '/admin/classes',
    header: 'Classes',
    items: [{ name: 'All Classes', icon: School, to: '/admin/classes' }],
  },
  'questions-section': {
    base: '/admin/questions',
    header: 'Questions',
    items: [
      {
        name: 'All',
        icon: FileQuestionMark,
        to: '',
        notOn: ['grade-deletion-requests', 'grade-modification-requests', 'flagged-questions'],
      },
      { name: 'Deletion Requests', icon: Trash2, to: 'grade-deletion-requests' },
      { name: 'Modification Requests', icon: PencilLine, to: 'grade-modification-requests' },
      { name: 'Flagged Questions', icon: Flag, to: 'flagged-questions' },
    ],
  },
  'asset-manager': {
    base: '/admin/assets',
    header: 'Asset Manager',
    items: [
      { name: 'Facilities', icon: Building, to: 'facilities' },
      { name: 'Equipment', icon: Package, to: 'equipment' },
      { name: 'Transportation Assets', icon: Bus, to: 'transport' },
      { name: 'Library', icon: Library, to: 'library' },
      { name: 'Hostel', icon: BedDouble, to: 'hostel' },
      { name: 'Maintenance Logs', icon: Wrench, to: 'maintenance' },
    ],
  },
  'session-section': {
    base: '/admin/sessions',
    header: 'SESSION MANAGER',
    items: [{ name: 'Sessions', icon: CalendarRange, to: '' }],
  },
  'events-section': {
    base: '/admin/events',
    header: 'EVENT MANAGER',
    items: [
      {
        name: 'Events',
        icon: CalendarDays,
        to: '/admin/events',
        rule: (p) => !endsWith('/events/calendar')(p),
      },
      { name: 'Calendar', icon: Calendar, to: '/admin/events/calendar' },
    ],
  },
  'report-section': {
    base: '/admin/reports',
    header: 'Report Manager',
    items: [
      { name: 'Weekly Reports', icon: NotebookText, to: 'weekly' },
      { name: 'Mid-Term Reports', icon: FileText, to: 'midterm' },
      { name: 'Terminal Reports', icon: ScrollText, to: 'terminal' },
      { name: 'Disciplinary Records', icon: Gavel, to: 'disciplinary' },
      { name: 'Report Settings', icon: Settings, to: 'settings' },
      { name: 'Early-Warning Alerts', icon: TriangleAlert, to: 'alerts' },
      { name: 'Ledger', icon: Sheet, to: 'ledger' },
      { name: 'Students at Risk', icon: ShieldAlert, to: 'risk' },
      { name: 'School Health Report', icon: HeartPulse, to: 'health' },
      { name: 'Cross-School Benchmarking', icon: Scale, to: 'benchmarking' },
    ],
  },
  'teacher-assignment-section': {
    base: '/teacher/assignments',
    header: 'Assessment Manager',
    items: [{ name: 'Assignments', icon: ClipboardList, to: '/teacher/assignments' }],
  },
  'assignments-layout': {
    base: '/admin/assignments',
    header: 'Assessment Manager',
    items: [{ name: 'Assignments', icon: ClipboardList, to: '/admin/assignments' }],
  },
  'cass-section': {
    base: '/teacher/cass',
    header: 'CASS Manager',
    items: [{ name: 'CASS', icon: Calculator, to: '' }],
  },
  'lesson-note-section': {
    base: '/teacher/lessonNotes',
    header: 'Lesson Note Manager',
    items: [
      { name: 'Scheme of Work', icon: ListTree, to: 'schemeOfWork' },
      {
        name: 'Lesson Notes',
        icon: NotebookPen,
        to: '',
        notOn: ['schemeOfWork', 'keyPoints', 'summary', 'self-quiz'],
      },
      { name: 'Key Points', icon: ListChecks, to: 'keyPoints' },
      { name: 'Summary', icon: FileText, to: 'summary' },
      { name: 'Self-Quiz Results', icon: BadgeCheck, to: 'self-quiz' },
    ],
  },
  'question-manager-section': {
    base: '/teacher/questions',
    header: 'Question Manager',
    items: [
      { name: 'Questions', icon: FileQuestionMark, to: '', notOn: ['new'] },
      { name: 'New Question', icon: Plus, to: 'new' },
    ],
  },
  'teacher-attendance-section': {
    base: '/teacher/attendance',
    header: 'Attendance Manager',
    items: [
      { name: 'Attendance', icon: CalendarCheck, to: '', rule: endsWith('/attendance') },
      { name: 'Movement Log', icon: Route, to: 'movement-log' },
    ],
  },
  'timetables-layout': {
    base: '/admin/timetables',
    header: 'Timetables',
    items: [
      {
        name: 'Fixed Periods',
        icon: Clock,
        to: '',
        word: 'timetables',
        notOn: ['availability', 'facilities', 'validate'],
      },
      { name: 'Teacher Availability', icon: UserCheck, to: 'availability' },
      { name: 'Shared Facilities', icon: Building, to: 'facilities' },
      { name: 'Validate Timetables', icon: ShieldCheck, to: 'validate' },
    ],
  },
  'staff-attendance-layout': {
    base: '/non-teaching-staff/attendance',
    header: 'Attendance Manager',
    items: [
      { name: 'Attendance', icon: CalendarCheck, to: '', rule: endsWith('/attendance') },
      { name: 'Movement Log', icon: Route, to: 'movement-log' },
    ],
  },
  'attendance-layout': {
    base: '/admin/attendance',
    header: 'Attendance',
    items: [
      {
        name: 'Staff Attendance',
        icon: UserCheck,
        to: 'staff',
        rule: (p) => endsWith('/attendance')(p) || endsWith('/attendance/staff')(p),
      },
      { name: 'Staff Movement Log', icon: Route, to: 'movement-log' },
      { name: 'Student Attendance', icon: CalendarCheck, to: 'students' },
      { name: 'Attendance Reports', icon: ChartColumn, to: 'reports' },
      { name: 'Class Period Attendance', icon: Clock, to: 'class-attendance' },
    ],
  },
  'curriculum-layout': {
    base: '/admin/curriculum',
    header: 'Curriculum Management',
    items: [
      {
        name: 'Curriculum Library',
        icon: Library,
        to: '',
        word: 'curriculum',
        notOn: [
          'scheme-of-work-review',
          'scheme-of-work-conflicts',
          'scheme-of-work-import',
          'lesson-notes',
          'quality',
          'learning-content',
        ],
      },
      { name: 'Scheme of Work Review', icon: ClipboardCheck, to: 'scheme-of-work-review' },
      { name: 'Scheme of Work Conflicts', icon: TriangleAlert, to: 'scheme-of-work-conflicts' },
      { name: 'Import Scheme of Work', icon: Upload, to: 'scheme-of-work-import' },
      { name: 'Lesson Notes', icon: NotebookPen, to: 'lesson-notes' },
      { name: 'Teaching Quality', icon: Award, to: 'quality' },
      { name: 'Learning Centre', icon: Lightbulb, to: 'learning-content' },
    ],
  },
  'schedule-section': {
    base: '/teacher/schedule',
    header: 'Schedule Manager',
    items: [{ name: 'Schedule', icon: CalendarClock, to: '' }],
  },
  // School notices
  'announcements-layout': {
    base: '/admin/announcements',
    header: 'Announcement Manager',
    items: [{ name: 'Announcements', icon: Megaphone, to: '' }],
  },
  'policies-layout': {
    base: '/admin/policies',
    header: 'Policy Management',
    items: [
      { name: 'Policies', icon: ScrollText, to: '', notOn: ['categories'] },
      { name: 'Categories', icon: Tags, to: 'categories' },
    ],
  },
  // Social posts
  'social-layout': {
    base: '/admin/social',
    header: 'TARVEN SOCIAL',
    items: [{ name: 'Social Posts', icon: MessagesSquare, to: '' }],
  },
};
