import type {
  AbsenceFlagsAnswer,
  AttendanceDailySummaryAnswer,
  AttendanceRegisterReportAnswer,
} from '@/sync/answers.generated';

export type DailySummary = AttendanceDailySummaryAnswer['attendanceDailySummary'];
export type ClassDay = DailySummary['classes'][number];
export type RegisterRow = AttendanceRegisterReportAnswer['attendanceRegisterReport'][number];
export type GateStudent = RegisterRow['student'];
export type AbsenceFlag = AbsenceFlagsAnswer['absenceFlags'][number];
