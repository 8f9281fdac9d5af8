import { configureStore } from '@reduxjs/toolkit';
import {
  dbSyncMiddleware,
  dbSyncMiddlewareTeacher,
  type MirrorDb,
  type MirrorLogger,
} from './localMirror';
import { nonTeachingStaffReducer, teacherReducer } from './personSlices';
import { notificationReducer, statusReducer } from './notificationSlice';
import { schoolReducer } from './schoolSlice';

export const appReducer = {
  school: schoolReducer,
  teacher: teacherReducer,
  nonTeachingStaff: nonTeachingStaffReducer,
  notification: notificationReducer,
  status: statusReducer,
};

/** The application store over the given local database (tests pass their own). */
export function createAppStore(db: MirrorDb, log?: MirrorLogger) {
  return configureStore({
    reducer: appReducer,
    middleware: (getDefault) =>
      getDefault().concat(dbSyncMiddleware(db, log), dbSyncMiddlewareTeacher(db, log)),
  });
}

export type AppStore = ReturnType<typeof createAppStore>;
export type RootState = ReturnType<AppStore['getState']>;
export type AppDispatch = AppStore['dispatch'];
