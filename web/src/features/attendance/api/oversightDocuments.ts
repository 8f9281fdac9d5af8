import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AbsenceFlagsAnswer,
  AbsenceFlagsVariables,
  ApproveStaffDeviceChangeAnswer,
  ApproveStaffDeviceChangeVariables,
  AttendanceDailySummaryAnswer,
  AttendanceDailySummaryVariables,
  AttendanceRegisterReportAnswer,
  AttendanceRegisterReportVariables,
  CancelMovementRequestAnswer,
  CancelMovementRequestVariables,
  GateScansAnswer,
  GateScansVariables,
  GetMyMovementLogsAnswer,
  GetMyMovementLogsVariables,
  GetSchoolMovementLogsAnswer,
  GetSchoolMovementLogsVariables,
  MyMovementRequestsAnswer,
  MyMovementRequestsVariables,
  RequestMovementPermissionAnswer,
  RequestMovementPermissionVariables,
  ResetStaffDeviceAnswer,
  ResetStaffDeviceVariables,
  ReviewMovementRequestAnswer,
  ReviewMovementRequestVariables,
  ReviewPeriodExcuseAnswer,
  ReviewPeriodExcuseVariables,
  SchoolMovementRequestsAnswer,
  SchoolMovementRequestsVariables,
  SetMovementReasonAnswer,
  SetMovementReasonVariables,
  SmsUsageAnswer,
  SmsUsageVariables,
  StaffAccountabilityReportAnswer,
  StaffAccountabilityReportVariables,
  StaffAccountabilityTodayAnswer,
  StaffAccountabilityTodayVariables,
  StaffDeviceRequestsAnswer,
  StaffDeviceRequestsVariables,
} from '@/sync/answers.generated';

// What the school reads from its server about the day, online only: student attendance reports
// and the gate log, staff accountability, and the staff movement log with its requests.

const GATE_STUDENT_FIELDS = `
  fragment GateStudentFields on GateStudent {
    id studentId firstName lastName image classSection classLabel
  }
`;

export const ATTENDANCE_DAILY_SUMMARY = parseWhenUsed<
  AttendanceDailySummaryAnswer,
  AttendanceDailySummaryVariables
>(`
  query AttendanceDailySummary($date: DateTime) {
    attendanceDailySummary(date: $date) {
      date students present late absent excused notMarked inSchoolNow scans
      bySource { source count }
      classes { classSection classLabel students present late absent excused notMarked }
    }
  }
`);

export const ATTENDANCE_REGISTER_REPORT = parseWhenUsed<
  AttendanceRegisterReportAnswer,
  AttendanceRegisterReportVariables
>(`
  query AttendanceRegisterReport($classSection: ID, $from: DateTime!, $to: DateTime!) {
    attendanceRegisterReport(classSection: $classSection, from: $from, to: $to) {
      student { ...GateStudentFields }
      present late absent excused total percentage absenceRun
    }
  }
  ${GATE_STUDENT_FIELDS}
`);

export const ABSENCE_FLAGS = parseWhenUsed<AbsenceFlagsAnswer, AbsenceFlagsVariables>(`
  query AbsenceFlags {
    absenceFlags { student { ...GateStudentFields } absenceRun lastPresent lastAbsent }
  }
  ${GATE_STUDENT_FIELDS}
`);

export const GATE_SCANS = parseWhenUsed<GateScansAnswer, GateScansVariables>(`
  query GateScans($date: DateTime, $studentId: ID) {
    gateScans(date: $date, studentId: $studentId) {
      id direction scannedAt receivedAt source late
      student { ...GateStudentFields }
    }
  }
  ${GATE_STUDENT_FIELDS}
`);

export const SMS_USAGE = parseWhenUsed<SmsUsageAnswer, SmsUsageVariables>(`
  query SmsUsage {
    smsUsage {
      month used messages
      recent { id kind status to units studentName createdAt error }
    }
  }
`);

const ACCOUNTABILITY_LESSON_FIELDS = `
  fragment AccountabilityLessonFields on PeriodAttendance {
    id date period timeStart timeEnd event status late checkInAt
    teacher { id firstName lastName }
    subject { id name }
    classSection { id section class { id name } }
    evidence { methods distanceM accuracyM mocked }
    repConfirmation { answer at }
    excuse { reason status requestedAt }
    checkInAttempts { at failed distanceM }
  }
`;

export const STAFF_DEVICE_REQUESTS = parseWhenUsed<
  StaffDeviceRequestsAnswer,
  StaffDeviceRequestsVariables
>(`
  query StaffDeviceRequests {
    staffDeviceRequests { registeredAt pendingAt staff { id firstName lastName } }
  }
`);

export const APPROVE_STAFF_DEVICE_CHANGE = parseWhenUsed<
  ApproveStaffDeviceChangeAnswer,
  ApproveStaffDeviceChangeVariables
>(`
  mutation ApproveStaffDeviceChange($staff: ID!) { approveStaffDeviceChange(staff: $staff) }
`);

export const RESET_STAFF_DEVICE = parseWhenUsed<ResetStaffDeviceAnswer, ResetStaffDeviceVariables>(`
  mutation ResetStaffDevice($staff: ID!) { resetStaffDevice(staff: $staff) }
`);

export const STAFF_ACCOUNTABILITY_TODAY = parseWhenUsed<
  StaffAccountabilityTodayAnswer,
  StaffAccountabilityTodayVariables
>(`
  query StaffAccountabilityToday {
    staffAccountabilityToday {
      date day nowMinutes
      summary {
        lessons present late missed disputed excused upcoming unconfirmed
        duties dutiesDone dutiesMissed dutiesInProgress
      }
      lessons { ...AccountabilityLessonFields }
      pendingExcuses { ...AccountabilityLessonFields }
      duties {
        id title location startTime endTime status late
        staff { id firstName lastName }
        proof { location postCode photo supervisorSignOff }
        startEvidence { at methods distanceM }
        endEvidence { at methods }
        evidencePhotos { url }
        review { verdict note }
      }
    }
  }
  ${ACCOUNTABILITY_LESSON_FIELDS}
`);

export const STAFF_ACCOUNTABILITY_REPORT = parseWhenUsed<
  StaffAccountabilityReportAnswer,
  StaffAccountabilityReportVariables
>(`
  query StaffAccountabilityReport($from: DateTime!, $to: DateTime!) {
    staffAccountabilityReport(from: $from, to: $to) {
      from to
      rows {
        staff { id firstName lastName }
        lessons present late missed excused disputed attendanceRate
        duties dutiesDone dutiesVerified dutiesMissed
        flags { code message }
      }
    }
  }
`);

export const REVIEW_PERIOD_EXCUSE = parseWhenUsed<
  ReviewPeriodExcuseAnswer,
  ReviewPeriodExcuseVariables
>(`
  mutation ReviewPeriodExcuse($periodAttendance: ID!, $approve: Boolean!, $note: String) {
    reviewPeriodExcuse(periodAttendance: $periodAttendance, approve: $approve, note: $note) {
      id status excuse { status }
    }
  }
`);

const MOVEMENT_REQUEST_FIELDS = `
  fragment MovementRequestFields on MovementRequest {
    id kind status reason leaveAt returnBy staffId staffName staffType movementLogId
    movementEvent movementAt reviewNote reviewedAt reviewedByName createdAt canReview
  }
`;

const MOVEMENT_LOG_FIELDS = `
  id date eventType timestamp location { latitude longitude } distance duringSchoolHours action
  excuseReason reasonAddedAt notes
  approvalRequest { id kind status reviewNote reviewedByName }
`;

export const GET_MY_MOVEMENT_LOGS = parseWhenUsed<
  GetMyMovementLogsAnswer,
  GetMyMovementLogsVariables
>(`
  query GetMyMovementLogs($input: StaffMovementLogQueryInput!) {
    getStaffMovementLogs(input: $input) { items { ${MOVEMENT_LOG_FIELDS} } total }
  }
`);

export const GET_SCHOOL_MOVEMENT_LOGS = parseWhenUsed<
  GetSchoolMovementLogsAnswer,
  GetSchoolMovementLogsVariables
>(`
  query GetSchoolMovementLogs($input: StaffMovementLogQueryInput!) {
    getSchoolMovementLogs(input: $input) {
      items { ${MOVEMENT_LOG_FIELDS} staff { id firstName lastName staffType } }
      total
    }
  }
`);

export const MY_MOVEMENT_REQUESTS = parseWhenUsed<
  MyMovementRequestsAnswer,
  MyMovementRequestsVariables
>(`
  query MyMovementRequests($status: MovementRequest_Status_Enum, $limit: Int) {
    myMovementRequests(status: $status, limit: $limit) { ...MovementRequestFields }
  }
  ${MOVEMENT_REQUEST_FIELDS}
`);

export const SCHOOL_MOVEMENT_REQUESTS = parseWhenUsed<
  SchoolMovementRequestsAnswer,
  SchoolMovementRequestsVariables
>(`
  query SchoolMovementRequests($status: MovementRequest_Status_Enum, $page: Int, $limit: Int) {
    schoolMovementRequests(status: $status, page: $page, limit: $limit) {
      items { ...MovementRequestFields }
      total hasMore
    }
  }
  ${MOVEMENT_REQUEST_FIELDS}
`);

export const SET_MOVEMENT_REASON = parseWhenUsed<
  SetMovementReasonAnswer,
  SetMovementReasonVariables
>(`
  mutation SetMovementReason($logId: ID!, $reason: String!, $requestApproval: Boolean) {
    setMovementReason(logId: $logId, reason: $reason, requestApproval: $requestApproval) {
      id excuseReason reasonAddedAt approvalRequest { ...MovementRequestFields }
    }
  }
  ${MOVEMENT_REQUEST_FIELDS}
`);

export const REQUEST_MOVEMENT_PERMISSION = parseWhenUsed<
  RequestMovementPermissionAnswer,
  RequestMovementPermissionVariables
>(`
  mutation RequestMovementPermission($input: RequestMovementPermissionInput!) {
    requestMovementPermission(input: $input) { ...MovementRequestFields }
  }
  ${MOVEMENT_REQUEST_FIELDS}
`);

export const CANCEL_MOVEMENT_REQUEST = parseWhenUsed<
  CancelMovementRequestAnswer,
  CancelMovementRequestVariables
>(`
  mutation CancelMovementRequest($id: ID!) {
    cancelMovementRequest(id: $id) { ...MovementRequestFields }
  }
  ${MOVEMENT_REQUEST_FIELDS}
`);

export const REVIEW_MOVEMENT_REQUEST = parseWhenUsed<
  ReviewMovementRequestAnswer,
  ReviewMovementRequestVariables
>(`
  mutation ReviewMovementRequest($id: ID!, $approve: Boolean!, $note: String) {
    reviewMovementRequest(id: $id, approve: $approve, note: $note) { ...MovementRequestFields }
  }
  ${MOVEMENT_REQUEST_FIELDS}
`);
