// The administrator's home: its sections of tiles. Paths are relative to /admin.

export interface HomeTile {
  title: string;
  path: string;
  description?: string;
  image?: string | null;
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
      { title: 'Assessment', path: 'exams' },
      { title: 'Student', path: 'students/new' },
      { title: 'Teacher', path: 'staff/teachers/new' },
      { title: 'Event', path: 'events' },
      { title: 'Announcement', path: 'announcements' },
    ],
  },
  {
    heading: 'Waiting for You',
    hint: 'Things staff and parents have sent for review',
    tiles: [
      { title: 'Staff Sign-ups', path: 'staff/teachers/pending' },
      { title: 'Lesson Notes', path: 'curriculum/lesson-notes' },
      { title: 'Question Papers', path: 'questions' },
      { title: 'Reports', path: 'reports' },
      { title: 'Parent Links', path: 'students/parents' },
    ],
  },
  {
    heading: 'People & Welfare',
    hint: 'Attendance, conduct, health and duties',
    tiles: [
      { title: 'Student Attendance', path: 'attendance/students' },
      { title: 'Staff Attendance', path: 'attendance/staff' },
      { title: 'Disciplinary Records', path: 'reports/disciplinary' },
      { title: 'Sick Bay', path: 'health' },
      { title: 'Staff Duty', path: 'staff/duties' },
    ],
  },
  {
    heading: 'Teaching & Learning',
    hint: 'Classes, timetables and what is taught',
    tiles: [
      { title: 'Classes', path: 'classes' },
      { title: 'Subjects', path: 'subjects' },
      { title: 'Timetables', path: 'timetables' },
      { title: 'Assignments', path: 'assignments' },
      { title: 'Academic Sessions', path: 'sessions' },
      { title: 'Learning Center', path: 'curriculum/learning-content' },
    ],
  },
  {
    heading: 'Money & Facilities',
    hint: 'Fees, buildings, buses and repairs',
    tiles: [
      { title: 'Finance', path: 'finance?tab=fees' },
      { title: 'Scholarships', path: 'scholarships' },
      { title: 'Assets', path: 'assets/facilities' },
      { title: 'Buses', path: 'assets/transport' },
      { title: 'Maintenance Logs', path: 'assets/maintenance' },
      { title: 'General Support', path: 'support' },
    ],
  },
  {
    heading: 'Student Life',
    hint: 'Awards, clubs, polls and sports',
    tiles: [
      { title: 'Awards & Achievements', path: 'awards' },
      { title: 'Voting & Polls', path: 'awards/voting' },
      { title: 'Clubs', path: 'clubs' },
      { title: 'Sports Day', path: 'sports' },
    ],
  },
  {
    heading: 'School Office',
    hint: "Policies and this computer's data",
    tiles: [
      { title: 'Policy', path: 'policies' },
      { title: 'Sync Centre', path: 'sync' },
    ],
  },
];

interface FeedItem {
  kind?: string | null;
  event?: { id?: string; title?: string | null; image?: string | null } | null;
  post?: {
    id?: string;
    title?: string | null;
    coverImage?: string | null;
    isBoosted?: boolean | null;
    school?: { name?: string | null } | null;
  } | null;
}

/** A social feed item as a home tile; events open in the events section, posts in social. */
export function feedTile(item: FeedItem): HomeTile | null {
  if (item.kind === 'INTERNAL_EVENT' && item.event?.id) {
    return {
      title: item.event.title ?? '',
      image: item.event.image,
      path: `/admin/events/${item.event.id}`,
    };
  }
  const post = item.post;
  if (!post?.id) return null;
  const school = post.school?.name ?? '';
  return {
    title: post.title ?? '',
    description: post.isBoosted ? `Boosted • ${school}` : school,
    image: post.coverImage,
    path: `social/${post.id}`,
  };
}

export type { FeedItem };
