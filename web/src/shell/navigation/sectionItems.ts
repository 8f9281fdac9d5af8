// The side items of the section layouts. An item opens `to` (absolute, or relative to the
// section; "" is the section's own page) and is active when its word is a segment of the path,
// unless one of its `notOn` words is a segment too, or its own rule decides.

export interface SectionItem {
  name: string;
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
      { name: 'All', to: '', notOn: ['attendance', 'alumni', 'parents', 'id-cards'] },
      { name: 'Attendance', to: 'attendance' },
      { name: 'Alumni', to: 'alumni' },
      { name: 'Parents', to: 'parents' },
      { name: 'ID Cards', to: 'id-cards' },
    ],
  },
  'awards-section': {
    base: '/admin/awards',
    header: 'Awards',
    items: [
      { name: 'View Awards', to: '/admin/awards', notOn: ['voting'] },
      { name: 'Voting', to: 'voting' },
    ],
  },
  'engagement-layout': {
    base: '/admin/engagement',
    header: 'STUDENT ENGAGEMENT',
    items: [
      // The index is the overview: both mark the same item.
      {
        name: 'Overview',
        to: 'overview',
        rule: (path) => /^\/admin\/engagement(\/overview)?\/?$/.test(path),
      },
      { name: 'Challenges', to: 'challenges' },
      { name: 'Houses', to: 'houses' },
      { name: 'Double-XP Events', to: 'events' },
      { name: 'Badges', to: 'badges' },
      { name: 'Prizes', to: 'prizes' },
      { name: 'Fact or Fiction', to: 'facts' },
    ],
  },
  'clubs-section': {
    base: '/admin/clubs',
    header: 'Clubs',
    items: [
      { name: 'Clubs', to: '/admin/clubs', notOn: ['membership'] },
      { name: 'Membership & Dues', to: 'membership' },
    ],
  },
  'assessment-section': {
    base: '/admin/exams',
    header: 'Assessment Manager',
    items: [
      { name: 'Assessments', to: '/admin/exams', notOn: ['monitor', 'analytics'] },
      { name: 'Exam Monitor', to: 'monitor' },
      { name: 'Analytics', to: 'analytics' },
    ],
  },
  'classes-section': {
    base: '/admin/classes',
    header: 'Classes',
    items: [{ name: 'All Classes', to: '/admin/classes' }],
  },
  'questions-section': {
    base: '/admin/questions',
    header: 'Questions',
    items: [
      {
        name: 'All',
        to: '',
        notOn: ['grade-deletion-requests', 'grade-modification-requests', 'flagged-questions'],
      },
      { name: 'Deletion Requests', to: 'grade-deletion-requests' },
      { name: 'Modification Requests', to: 'grade-modification-requests' },
      { name: 'Flagged Questions', to: 'flagged-questions' },
    ],
  },
  'asset-manager': {
    base: '/admin/assets',
    header: 'Asset Manager',
    items: [
      { name: 'Facilities', to: 'facilities' },
      { name: 'Equipment', to: 'equipment' },
      { name: 'Transportation Assets', to: 'transport' },
      { name: 'Library', to: 'library' },
      { name: 'Hostel', to: 'hostel' },
      { name: 'Maintenance Logs', to: 'maintenance' },
    ],
  },
  'session-section': {
    base: '/admin/sessions',
    header: 'SESSION MANAGER',
    items: [{ name: 'Sessions', to: '' }],
  },
  'events-section': {
    base: '/admin/events',
    header: 'EVENT MANAGER',
    items: [
      { name: 'Events', to: '/admin/events', rule: (p) => !endsWith('/events/calendar')(p) },
      { name: 'Calendar', to: '/admin/events/calendar' },
    ],
  },
  'report-section': {
    base: '/admin/reports',
    header: 'Report Manager',
    items: [
      { name: 'Weekly Reports', to: 'weekly' },
      { name: 'Mid-Term Reports', to: 'midterm' },
      { name: 'Terminal Reports', to: 'terminal' },
      { name: 'Disciplinary Records', to: 'disciplinary' },
      { name: 'Report Settings', to: 'settings' },
      { name: 'Early-Warning Alerts', to: 'alerts' },
      { name: 'Ledger', to: 'ledger' },
      { name: 'Students at Risk', to: 'risk' },
      { name: 'School Health Report', to: 'health' },
      { name: 'Cross-School Benchmarking', to: 'benchmarking' },
    ],
  },
  'teacher-assignment-section': {
    base: '/teacher/assignments',
    header: 'Assessment Manager',
    items: [{ name: 'Assignments', to: '/teacher/assignments' }],
  },
  'assignments-layout': {
    base: '/admin/assignments',
    header: 'Assessment Manager',
    items: [{ name: 'Assignments', to: '/admin/assignments' }],
  },
  'cass-section': {
    base: '/teacher/cass',
    header: 'CASS Manager',
    items: [{ name: 'CASS', to: '' }],
  },
  'lesson-note-section': {
    base: '/teacher/lessonNotes',
    header: 'Lesson Note Manager',
    items: [
      { name: 'Scheme of Work', to: 'schemeOfWork' },
      {
        name: 'Lesson Notes',
        to: '',
        notOn: ['schemeOfWork', 'keyPoints', 'summary', 'self-quiz'],
      },
      { name: 'Key Points', to: 'keyPoints' },
      { name: 'Summary', to: 'summary' },
      { name: 'Self-Quiz Results', to: 'self-quiz' },
    ],
  },
  'question-manager-section': {
    base: '/teacher/questions',
    header: 'Question Manager',
    items: [
      { name: 'Questions', to: '', notOn: ['new'] },
      { name: 'New Question', to: 'new' },
    ],
  },
  'teacher-attendance-section': {
    base: '/teacher/attendance',
    header: 'Attendance Manager',
    items: [
      { name: 'Attendance', to: '', rule: endsWith('/attendance') },
      { name: 'Movement Log', to: 'movement-log' },
    ],
  },
  'timetables-layout': {
    base: '/admin/timetables',
    header: 'Timetables',
    items: [
      {
        name: 'Fixed Periods',
        to: '',
        word: 'timetables',
        notOn: ['availability', 'facilities', 'validate'],
      },
      { name: 'Teacher Availability', to: 'availability' },
      { name: 'Shared Facilities', to: 'facilities' },
      { name: 'Validate Timetables', to: 'validate' },
    ],
  },
  'staff-attendance-layout': {
    base: '/non-teaching-staff/attendance',
    header: 'Attendance Manager',
    items: [
      { name: 'Attendance', to: '', rule: endsWith('/attendance') },
      { name: 'Movement Log', to: 'movement-log' },
    ],
  },
  'attendance-layout': {
    base: '/admin/attendance',
    header: 'Attendance',
    items: [
      {
        name: 'Staff Attendance',
        to: 'staff',
        rule: (p) => endsWith('/attendance')(p) || endsWith('/attendance/staff')(p),
      },
      { name: 'Staff Movement Log', to: 'movement-log' },
      { name: 'Student Attendance', to: 'students' },
      { name: 'Attendance Reports', to: 'reports' },
      { name: 'Class Period Attendance', to: 'class-attendance' },
    ],
  },
  'curriculum-layout': {
    base: '/admin/curriculum',
    header: 'Curriculum Management',
    items: [
      {
        name: 'Curriculum Library',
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
      { name: 'Scheme of Work Review', to: 'scheme-of-work-review' },
      { name: 'Scheme of Work Conflicts', to: 'scheme-of-work-conflicts' },
      { name: 'Import Scheme of Work', to: 'scheme-of-work-import' },
      { name: 'Lesson Notes', to: 'lesson-notes' },
      { name: 'Teaching Quality', to: 'quality' },
      { name: 'Learning Centre', to: 'learning-content' },
    ],
  },
  'schedule-section': {
    base: '/teacher/schedule',
    header: 'Schedule Manager',
    items: [{ name: 'Schedule', to: '' }],
  },
  // School notices
  'announcements-layout': {
    base: '/admin/announcements',
    header: 'Announcement Manager',
    items: [{ name: 'Announcements', to: '' }],
  },
  'policies-layout': {
    base: '/admin/policies',
    header: 'Policy Management',
    items: [
      { name: 'Policies', to: '', notOn: ['categories'] },
      { name: 'Categories', to: 'categories' },
    ],
  },
  // Social posts
  'social-layout': {
    base: '/admin/social',
    header: 'TARVEN SOCIAL',
    items: [{ name: 'Social Posts', to: '' }],
  },
};
