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
