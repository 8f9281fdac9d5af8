export {
  OPERATIONS,
  adminSyncConfigs,
  buildSyncConfigs,
  operationDocument,
  staffSyncConfigs,
  syncConfigsForRole,
  teacherSyncConfigs,
  type SyncConfig,
  type SyncRole,
} from './library';
export {
  ON_ATTENDANCE_STATS_UPDATE,
  ON_ATTENDANCE_UPDATE,
  ON_STORES_CHANGED,
} from './liveDocuments';
export {
  CHANGE_QUESTION_STATUS,
  INFO_UPDATE,
  QUESTION_DELETE,
  SEND_NOTIFICATION,
} from './sharedMutations';
export { SCHOOL_PEOPLE } from './people';
export { AI_WRITING_ASSIST } from './writingAssist';
export {
  ADD_PUSH_SUBSCRIPTION,
  GET_NOTIFICATIONS,
  GET_UNREAD_NOTIFICATION_COUNT,
  MARK_ALL_NOTIFICATIONS_READ,
  MARK_NOTIFICATION_READ,
  ON_NOTIFICATION_CREATED,
} from './notificationDocuments';
export {
  CREATE_SESSION,
  CREATE_TERM,
  DELETE_SESSION,
  DELETE_TERM,
  GET_SESSIONS,
  SESSION_UPDATE,
  TERM_UPDATE,
} from './sessionDocuments';
export {
  CREATE_SUBJECT,
  DELETE_SUBJECT,
  GET_SUBJECT_DETAIL,
  UPDATE_SUBJECT,
} from './subjectDocuments';
export { MY_SIGNATURE, SET_MY_SIGNATURE } from './signatureDocuments';
export * from './staffDocuments';
export * from './staffAttendanceDocuments';
export * from './staffDutyDocuments';
export {
  CREATE_CLASS_SECTION,
  CREATE_STUDENT,
  DELETE_CLASS_SECTION,
  GET_SCHOOL_HOUSES,
  SET_CLASS_TEACHER,
  UPDATE_CLASS_SECTION,
  UPDATE_STUDENT,
} from './students';
export * from './idCardDocuments';
export * from './delegatedStudentDocuments';
export * from './disciplineDocuments';
export * from './welfareDocuments';
export * from './parentDocuments';
export * from './studentPageDocuments';
export {
  MODIFY_TIMETABLE_CONSTRAINT,
  MODIFY_TIMETABLE_CONSTRAINTS,
  SET_FACILITY_AVAILABILITY,
  SET_TEACHER_AVAILABILITY,
} from './timetableDocuments';
export * from './classTimetableDocuments';
export {
  BULK_MARK_ATTENDANCE,
  GET_STUDENT_ATTENDANCE_REPORT,
  MARK_STUDENT_ATTENDANCE,
  UPDATE_ATTENDANCE,
} from './attendanceDocuments';
export * from './adminLessonDocuments';
export * from './oversightDocuments';
export * from './ledgerDocuments';
export * from './controlRoomDocuments';
export * from './weeklyReportDocuments';
export * from './schoolMemoryDocuments';
export * from './gradeReviewDocuments';
export * from './questionReviewDocuments';
export * from './schemeOfWorkDocuments';
export * from './curriculumDocuments';
export * from './midTermReportDocuments';
export * from './terminalReportDocuments';
export * from './lessonNoteDocuments';
export * from './messagingDocuments';
export * from './oversightSettingsDocuments';
export * from './learningContentDocuments';
export * from './teachingQualityDocuments';
export * from './continuityDocuments';
// School programme and money settings
export * from './studentPointsDocuments';
export * from './feeTypeDocuments';
export * from './feePaymentDocuments';
export * from './personalDevelopmentDocuments';
export * from './parentSignalDocuments';
export * from './financeDocuments';
// School calendar, notices and clubs
export * from './communityDocuments';
// Monthly school health report and cross-school benchmark
export * from './healthReportDocuments';
// Awards and vote sessions
export * from './awardDocuments';
export * from './engagementDocuments';
// Social posts
export * from './socialDocuments';
// Analytics the server works out
export * from './analyticsDocuments';
// Hostel and transport
export * from './hostelDocuments';
export * from './transportDocuments';
