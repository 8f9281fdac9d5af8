// The administrator's home: its sections of tiles. Paths are relative to /admin.
import {
  BookOpen,
  Building,
  Bus,
  CalendarCheck,
  CalendarDays,
  CalendarPlus,
  CalendarRange,
  ClipboardCheck,
  ClipboardList,
  FileQuestionMark,
  FileText,
  Gavel,
  GraduationCap,
  HeartPulse,
  Library,
  LifeBuoy,
  Link,
  Medal,
  Megaphone,
  NotebookPen,
  PencilLine,
  RefreshCw,
  School,
  ScrollText,
  ShieldCheck,
  Trophy,
  UserCheck,
  UserPlus,
  UserRoundPlus,
  Users,
  Vote,
  Wallet,
  Wrench,
  type LucideIcon,
} from 'lucide-react';
import type { GetSocialPostFeedAnswer } from '@/sync/answers.generated';

export interface HomeTile {
  title: string;
  path: string;
  description?: string;
  image?: string | null;
  icon?: LucideIcon;
}

export interface TileSection {
  heading: string;
  hint?: string;
  tiles: readonly HomeTile[];
}

export const HOME_SECTIONS: readonly TileSection[] = [
  {
    heading: 'Create New',
    hint: 'Start something new',
    tiles: [
      { title: 'Assessment', path: 'exams', icon: ClipboardCheck },
      { title: 'Student', path: 'students/new', icon: UserPlus },
      { title: 'Teacher', path: 'staff/teachers/new', icon: UserRoundPlus },
      { title: 'Event', path: 'events', icon: CalendarPlus },
      { title: 'Announcement', path: 'announcements', icon: Megaphone },
    ],
  },
  {
    heading: 'Waiting for You',
    hint: 'Things staff and parents have sent for review',
    tiles: [
      { title: 'Staff Sign-ups', path: 'staff/teachers/pending', icon: UserCheck },
      { title: 'Lesson Notes', path: 'curriculum/lesson-notes', icon: NotebookPen },
      { title: 'Question Papers', path: 'questions', icon: FileQuestionMark },
      { title: 'Reports', path: 'reports', icon: FileText },
      { title: 'Parent Links', path: 'students/parents', icon: Link },
    ],
  },
  {
    heading: 'People & Welfare',
    hint: 'Attendance, conduct, health and duties',
    tiles: [
      { title: 'Student Attendance', path: 'attendance/students', icon: ClipboardList },
      { title: 'Staff Attendance', path: 'attendance/staff', icon: CalendarCheck },
      { title: 'Disciplinary Records', path: 'reports/disciplinary', icon: Gavel },
      { title: 'Sick Bay', path: 'health', icon: HeartPulse },
      { title: 'Staff Duty', path: 'staff/duties', icon: ShieldCheck },
    ],
  },
  {
    heading: 'Teaching & Learning',
    hint: 'Classes, timetables and what is taught',
    tiles: [
      { title: 'Classes', path: 'classes', icon: School },
      { title: 'Subjects', path: 'subjects', icon: BookOpen },
      { title: 'Timetables', path: 'timetables', icon: CalendarDays },
      { title: 'Assignments', path: 'assignments', icon: PencilLine },
      { title: 'Academic Sessions', path: 'sessions', icon: CalendarRange },
      { title: 'Learning Center', path: 'curriculum/learning-content', icon: Library },
    ],
  },
  {
    heading: 'Money & Facilities',
    hint: 'Fees, buildings, buses and repairs',
    tiles: [
      { title: 'Finance', path: 'finance?tab=fees', icon: Wallet },
      { title: 'Scholarships', path: 'scholarships', icon: GraduationCap },
      { title: 'Assets', path: 'assets/facilities', icon: Building },
      { title: 'Buses', path: 'assets/transport', icon: Bus },
      { title: 'Maintenance Logs', path: 'assets/maintenance', icon: Wrench },
      { title: 'General Support', path: 'support', icon: LifeBuoy },
    ],
  },
  {
    heading: 'Student Life',
    hint: 'Awards, clubs, polls and sports',
    tiles: [
      { title: 'Awards & Achievements', path: 'awards', icon: Trophy },
      { title: 'Voting & Polls', path: 'awards/voting', icon: Vote },
      { title: 'Clubs', path: 'clubs', icon: Users },
      { title: 'Sports Day', path: 'sports', icon: Medal },
    ],
  },
  {
    heading: 'School Office',
    hint: "Policies and this computer's data",
    tiles: [
      { title: 'Policy', path: 'policies', icon: ScrollText },
      { title: 'Sync Centre', path: 'sync', icon: RefreshCw },
    ],
  },
];

type FeedItem = GetSocialPostFeedAnswer['socialPostFeed']['items'][number];

/** A feed picture as the server keeps it: a link, or anything else a seeded entry holds. */
function feedImage(value: unknown): string | null {
  return typeof value === 'string' && value ? value : null;
}

/** A social feed item as a home tile; events open in the events section, posts in social. */
export function feedTile(item: FeedItem): HomeTile | null {
  if (item.kind === 'INTERNAL_EVENT' && item.event?.id) {
    return {
      title: item.event.title ?? '',
      image: feedImage(item.event.image),
      path: `/admin/events/${item.event.id}`,
    };
  }
  const post = item.post;
  if (!post?.id) return null;
  const school = post.school?.name ?? '';
  return {
    title: post.title ?? '',
    description: post.isBoosted ? `Boosted • ${school}` : school,
    image: feedImage(post.coverImage),
    path: `social/${post.id}`,
  };
}

export type { FeedItem };
