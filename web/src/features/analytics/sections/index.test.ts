import { describe, expect, it } from 'vitest';
import { ANALYTICS_SECTION_TITLES, ANALYTICS_SECTIONS, LOCAL_ONLY_SECTIONS } from '.';

describe('the table of analytics sections', () => {
  it('names all seventeen sections in page order', () => {
    expect(ANALYTICS_SECTION_TITLES.map((s) => `${s.key}: ${s.title}`)).toEqual([
      'people: People',
      'attendance: Attendance',
      'academics: Academic performance',
      'exams: Exams and CBT',
      'assignments: Assignments',
      'reports: Reports',
      'discipline: Discipline',
      'risk: Students at risk',
      'finance: Fees and finance',
      'teaching: Timetables and teaching load',
      'lessons: Lesson check-in',
      'lessonNotes: Lesson notes and scheme of work',
      'duties: Staff duties',
      'library: Library',
      'boarding: Hostel and transport',
      'assets: Facilities, equipment and maintenance',
      'community: Events, awards and clubs',
    ]);
    expect(LOCAL_ONLY_SECTIONS).toEqual(['lessons', 'duties', 'lessonNotes']);
  });

  it('offers every section, in the same order, with its load', () => {
    expect(ANALYTICS_SECTIONS.map((s) => [s.key, s.title])).toEqual([
      ['people', 'People'],
      ['attendance', 'Attendance'],
      ['academics', 'Academic performance'],
      ['exams', 'Exams and CBT'],
      ['assignments', 'Assignments'],
      ['reports', 'Reports'],
      ['discipline', 'Discipline'],
      ['risk', 'Students at risk'],
      ['finance', 'Fees and finance'],
      ['teaching', 'Timetables and teaching load'],
      ['lessons', 'Lesson check-in'],
      ['lessonNotes', 'Lesson notes and scheme of work'],
      ['duties', 'Staff duties'],
      ['library', 'Library'],
      ['boarding', 'Hostel and transport'],
      ['assets', 'Facilities, equipment and maintenance'],
      ['community', 'Events, awards and clubs'],
    ]);
    for (const section of ANALYTICS_SECTIONS) expect(typeof section.load).toBe('function');
  });
});
