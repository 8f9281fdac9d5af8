// The application store and its message channel. Pages import from here.
import { DB } from '../../db';
import { createAppStore } from './createAppStore';

/** The page's one store, created when the script loads. */
export const store = createAppStore(DB);

export { createAppStore, appReducer } from './createAppStore';
export type { AppStore, RootState, AppDispatch } from './createAppStore';
export { useAppDispatch, useAppSelector, useAppStore } from './hooks';
export {
  setSchool,
  setClasses,
  setSessions,
  setSubjects,
  updateSession,
  resetState,
  type SchoolState,
} from './schoolSlice';
export {
  setTeacher,
  setNonTeachingStaff,
  type TeacherState,
  type NonTeachingStaffState,
} from './personSlices';
export {
  setNotification,
  resetNotification,
  setStatus,
  resetStatus,
  notificationPayload,
  type NotificationMessage,
  type NotificationResult,
  type NotificationState,
  type StatusResult,
  type StatusState,
} from './notificationSlice';
export { mergeSchool } from './schoolMerge';
export { dbSyncMiddleware, dbSyncMiddlewareTeacher, type MirrorDb } from './localMirror';
export { idOf, type StoredRecord } from './records';
// The channel's components, so one import serves a page.
export {
  NotificationPortal,
  FetchStatus,
  Message,
  Alert,
  InputContainer,
  AppPortals,
  Spinner,
  afterAlertClosed,
} from '../channel';
