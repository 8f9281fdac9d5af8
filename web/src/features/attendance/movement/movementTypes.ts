import type {
  GetMyMovementLogsAnswer,
  GetSchoolMovementLogsAnswer,
  MyMovementRequestsAnswer,
} from '@/sync/answers.generated';

export type MovementRequest = MyMovementRequestsAnswer['myMovementRequests'][number];

/** A movement as the staff member's own log and the administrator's list both read it. */
export type MovementEntry = GetMyMovementLogsAnswer['getStaffMovementLogs']['items'][number] &
  Partial<Pick<GetSchoolMovementLogsAnswer['getSchoolMovementLogs']['items'][number], 'staff'>>;
