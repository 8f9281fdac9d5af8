import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { OPS_ITEM_FIELDS } from '@/sync/operations/controlRoomDocuments';
import type {
  AssignLessonCoverAnswer,
  AssignLessonCoverVariables,
  LessonCoverOptionsAnswer,
  LessonCoverOptionsVariables,
  OpsItemsClosedAnswer,
  OpsItemsClosedVariables,
  OpsRoomAnswer,
  OpsRoomVariables,
  OpsRoomStatsAnswer,
  OpsRoomStatsVariables,
} from '@/sync/answers.generated';

// The Control Room, read from the school's server (online only).

export const OPS_ROOM_STATS = parseWhenUsed<OpsRoomStatsAnswer, OpsRoomStatsVariables>(`
  query OpsRoomStats {
    opsRoomStats {
      enabled asOf isSchoolDay dayNote
      summary { open overdue dueToday escalated fixedToday notDoneInTime }
      live { lessonsNotStarted registersTaken registersTotal staffAway }
    }
  }
`);

export const OPS_ROOM = parseWhenUsed<OpsRoomAnswer, OpsRoomVariables>(`
  query OpsRoom($refresh: Boolean) {
    opsRoom(refresh: $refresh) {
      enabled asOf isSchoolDay dayNote
      summary { open overdue dueToday escalated fixedToday notDoneInTime }
      live { lessonsNotStarted registersTaken registersTotal staffAway }
      groups { key title open overdue }
      items { ...OpsItemFields }
    }
  }
  ${OPS_ITEM_FIELDS}
`);

export const OPS_ITEMS_CLOSED = parseWhenUsed<OpsItemsClosedAnswer, OpsItemsClosedVariables>(`
  query OpsItemsClosed($limit: Int) {
    opsItems(limit: $limit) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const LESSON_COVER_OPTIONS = parseWhenUsed<
  LessonCoverOptionsAnswer,
  LessonCoverOptionsVariables
>(`
  query LessonCoverOptions($periodAttendance: ID!) {
    lessonCoverOptions(periodAttendance: $periodAttendance) {
      id name teachesSubject lessonsToday coversThisWeek reasons overLimit limitReasons
    }
  }
`);

export const ASSIGN_LESSON_COVER = parseWhenUsed<
  AssignLessonCoverAnswer,
  AssignLessonCoverVariables
>(`
  mutation AssignLessonCover($periodAttendance: ID!, $teacher: ID!, $note: String) {
    assignLessonCover(periodAttendance: $periodAttendance, teacher: $teacher, note: $note) {
      id
      cover { teacherId teacherName }
    }
  }
`);
