import { parseWhenUsed } from './parseWhenUsed';
import type {
  GetTeacherScheduleAnswer,
  GetTeacherScheduleVariables,
  SchoolDayTodayAnswer,
  SchoolDayTodayVariables,
  UpcomingSchoolItemsAnswer,
  UpcomingSchoolItemsVariables,
} from '@/sync/answers.generated';

// A teacher's week of timetabled lessons, its load and lesson attendance, the day's lesson
// check-in records, whether today is a school day, and the school's coming events and papers.
// All of them are read from the network only.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

// The slot and record fields are written into each selection rather than spread as fragments:
// the server names nested objects by their field, so a fragment's type condition would not
// match them and the client's cache would drop its fields.

export const SCHEDULED_SLOT_FIELDS = `
    timetable
    className
    day
    period
    event
    timeStart
    timeEnd
    durationHours
    classSection { id section }
    subject { id name }
    facility { id name }
    currentWeekTopic { id weekNumber objective topic { id title } }
`;

export const GET_TEACHER_SCHEDULE = parseWhenUsed<
  GetTeacherScheduleAnswer,
  GetTeacherScheduleVariables
>(`
  query GetTeacherSchedule($teacherId: ID, $term: ID) {
    teacherSchedule(teacherId: $teacherId, term: $term) {
      totalPeriods
      teacher { id firstName lastName }
      term { id name }
      days { day periods { ${SCHEDULED_SLOT_FIELDS} } }
    }
  }
`);

export const SCHOOL_DAY_TODAY = parseWhenUsed<SchoolDayTodayAnswer, SchoolDayTodayVariables>(`
  query SchoolDayToday {
    schoolDayToday { date day isSchoolDay reason label }
  }
`);

export const UPCOMING_SCHOOL_ITEMS = parseWhenUsed<
  UpcomingSchoolItemsAnswer,
  UpcomingSchoolItemsVariables
>(`
  query UpcomingSchoolItems($school: ID, $days: Int) {
    upcomingSchoolItems(school: $school, days: $days) {
      id
      kind
      title
      start
      end
      allDay
      location
      importance
      eventType
      examId
      examName
      subjects
      classes
    }
  }
`);
