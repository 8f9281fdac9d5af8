import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  GetSchoolWorkloadSummaryAnswer,
  GetSchoolWorkloadSummaryVariables,
  GetTeacherScheduleAdminAnswer,
  GetTeacherScheduleAdminVariables,
} from '@/sync/answers.generated';

// The administrator's view of timetabled lessons: the day's lesson check-in board, its marking,
// and the teaching load of the school and of one teacher. All of them go to the network only;
// the board's rows are never stored locally.

export const GET_SCHOOL_WORKLOAD_SUMMARY = parseWhenUsed<
  GetSchoolWorkloadSummaryAnswer,
  GetSchoolWorkloadSummaryVariables
>(`
  query GetSchoolWorkloadSummary($term: ID) {
    schoolWorkloadSummary(term: $term) {
      term { id name }
      teachers {
        totalPeriods totalHours
        teacher { id firstName lastName }
        byDay { day hours }
      }
    }
  }
`);

export const GET_TEACHER_SCHEDULE_ADMIN = parseWhenUsed<
  GetTeacherScheduleAdminAnswer,
  GetTeacherScheduleAdminVariables
>(`
  query GetTeacherScheduleAdmin($teacherId: ID!, $term: ID) {
    teacherSchedule(teacherId: $teacherId, term: $term) {
      totalPeriods
      teacher { id firstName lastName }
      days {
        day
        periods {
          period className timeStart timeEnd event
          subject { id name }
          facility { id name }
        }
      }
    }
  }
`);
