// The analytics sections in page order. Every key and title is listed here so the page, its
// jump bar and its exports agree on the order; the type of the load table makes a section
// without a load a build error.
import type { AnalyticsContext, AnalyticsSection } from '../engine';
import { loadAcademics } from './academics';
import { loadAssets } from './assets';
import { loadAssignments } from './assignments';
import { loadAttendance } from './attendance';
import { loadBoarding } from './boarding';
import { loadCommunity } from './community';
import { loadDiscipline } from './discipline';
import { loadDuties } from './duties';
import { loadExams } from './exams';
import { loadFinance } from './finance';
import { loadLessonNotes } from './lessonNotes';
import { loadLessons } from './lessons';
import { loadLibrary } from './library';
import { loadPeople } from './people';
import { loadReports } from './reports';
import { loadRisk } from './risk';
import { loadTeaching } from './teaching';

export const ANALYTICS_SECTION_TITLES = [
  { key: 'people', title: 'People' },
  { key: 'attendance', title: 'Attendance' },
  { key: 'academics', title: 'Academic performance' },
  { key: 'exams', title: 'Exams and CBT' },
  { key: 'assignments', title: 'Assignments' },
  { key: 'reports', title: 'Reports' },
  { key: 'discipline', title: 'Discipline' },
  { key: 'risk', title: 'Students at risk' },
  { key: 'finance', title: 'Fees and finance' },
  { key: 'teaching', title: 'Timetables and teaching load' },
  { key: 'lessons', title: 'Lesson check-in' },
  { key: 'lessonNotes', title: 'Lesson notes and scheme of work' },
  { key: 'duties', title: 'Staff duties' },
  { key: 'library', title: 'Library' },
  { key: 'boarding', title: 'Hostel and transport' },
  { key: 'assets', title: 'Facilities, equipment and maintenance' },
  { key: 'community', title: 'Events, awards and clubs' },
] as const;

export type AnalyticsSectionKey = (typeof ANALYTICS_SECTION_TITLES)[number]['key'];

/** Sections the server is asked not to compute: only this computer has their records. */
export const LOCAL_ONLY_SECTIONS: readonly AnalyticsSectionKey[] = [
  'lessons',
  'duties',
  'lessonNotes',
];

export type SectionLoad = (context: AnalyticsContext) => Promise<AnalyticsSection>;

export interface AnalyticsSectionEntry {
  key: AnalyticsSectionKey;
  title: string;
  load: SectionLoad;
}

const LOADS: Record<AnalyticsSectionKey, SectionLoad> = {
  people: loadPeople,
  attendance: loadAttendance,
  academics: loadAcademics,
  exams: loadExams,
  assignments: loadAssignments,
  reports: loadReports,
  discipline: loadDiscipline,
  risk: loadRisk,
  finance: loadFinance,
  teaching: loadTeaching,
  lessons: loadLessons,
  lessonNotes: loadLessonNotes,
  duties: loadDuties,
  library: loadLibrary,
  boarding: loadBoarding,
  assets: loadAssets,
  community: loadCommunity,
};

export const ANALYTICS_SECTIONS: readonly AnalyticsSectionEntry[] = ANALYTICS_SECTION_TITLES.map(
  ({ key, title }) => ({ key, title, load: LOADS[key] }),
);

export {
  loadAcademics,
  loadAssets,
  loadAssignments,
  loadAttendance,
  loadBoarding,
  loadCommunity,
  loadDiscipline,
  loadDuties,
  loadExams,
  loadFinance,
  loadLessonNotes,
  loadLessons,
  loadLibrary,
  loadPeople,
  loadReports,
  loadRisk,
  loadTeaching,
};
