import type { HelpIconName } from '../components/HelpIcon';

export interface HelpTopic {
  /** The topic key entries are filed under; "all" stands for the whole catalogue. */
  id: string;
  label: string;
  icon: HelpIconName;
}

export type HelpAudience = 'admin' | 'teacher';

/** Each catalogue's topics in sidebar order; "All topics" always comes first. */
export const HELP_TOPICS: Record<HelpAudience, readonly HelpTopic[]> = {
  admin: [
    { id: 'all', label: 'All topics', icon: 'grid' },
    { id: 'getting-started', label: 'Getting Started', icon: 'flag' },
    { id: 'students', label: 'Students & Classes', icon: 'student' },
    { id: 'parents', label: 'Parents', icon: 'people' },
    { id: 'staff', label: 'Staff & Teachers', icon: 'badge' },
    { id: 'timetable', label: 'Timetables & Lessons', icon: 'calendar' },
    { id: 'curriculum', label: 'Curriculum & Learning', icon: 'book' },
    { id: 'attendance', label: 'Attendance', icon: 'check' },
    { id: 'exams', label: 'Exams & Grading', icon: 'pen' },
    { id: 'reports', label: 'Reports', icon: 'chart' },
    { id: 'awards', label: 'Awards & Voting', icon: 'award' },
    { id: 'engagement', label: 'Student Engagement', icon: 'star' },
    { id: 'finance', label: 'Finance & Fees', icon: 'wallet' },
    { id: 'facilities', label: 'Facilities', icon: 'building' },
    { id: 'website', label: 'School Website', icon: 'globe' },
    { id: 'sports', label: 'Interhouse Sports', icon: 'trophy' },
    { id: 'settings', label: 'Settings & Security', icon: 'gear' },
    { id: 'sync', label: 'Offline & Sync', icon: 'sync' },
  ],
  teacher: [
    { id: 'all', label: 'All topics', icon: 'grid' },
    { id: 'attendance', label: 'Attendance', icon: 'check' },
    { id: 'lessons', label: 'Lesson Notes & Scheme of Work', icon: 'book' },
    { id: 'class', label: 'My Class', icon: 'student' },
    { id: 'cass', label: 'CASS & Grades', icon: 'chart' },
    { id: 'schedule', label: 'Schedule & Duties', icon: 'calendar' },
    { id: 'assignments', label: 'Assignments', icon: 'clipboard' },
    { id: 'questions', label: 'Questions', icon: 'pen' },
    { id: 'sports', label: 'Interhouse Sports', icon: 'trophy' },
    { id: 'offline', label: 'Offline & Sync', icon: 'sync' },
    { id: 'account', label: 'Account', icon: 'user' },
  ],
};
