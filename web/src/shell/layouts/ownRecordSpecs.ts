// What each role's layout loads as the signed-in user's own record, and what it says when that
// fails.
import type { UnknownAction } from '@reduxjs/toolkit';
import { ROLES, type RoleKey } from '@tvh/common/config/roles';
import type { SyncEngine } from '../../sync/engine/syncEngine';
import {
  idOf,
  setNonTeachingStaff,
  setSchool,
  setTeacher,
  type RootState,
  type StoredRecord,
} from '../../ui/store';

export interface OwnRecordSpec {
  role: RoleKey;
  store: string;
  /** Where the layout sends a user without a stored id. */
  noUserRoute: string;
  signInRoute: string;
  action(record: StoredRecord): UnknownAction;
  /** The record the store holds now, whoever put it there. */
  held(state: RootState): unknown;
  missing: string;
  unreadable: string;
  loadFailed: string;
  consoleText: string;
  /** Listens for the engine events after which the record is read again; returns the undo. */
  reloadOn(engine: SyncEngine, reload: () => void): () => void;
  prepare(record: StoredRecord): StoredRecord;
  /** The avatar's address in the record. */
  image(record: StoredRecord): string | null;
}

const onComplete = (engine: SyncEngine, reload: () => void) => {
  engine.on('syncComplete', reload);
  return () => void engine.off('syncComplete', reload);
};

/**
 * After each full pass, and after each pull of the record's own store alone: the server's notice
 * of a change (a subject the administrator assigns) pulls only that store.
 */
const onOwnStore = (store: string) => (engine: SyncEngine, reload: () => void) => {
  const onStore = (result: { store: string }) => {
    if (result.store === store) reload();
  };
  engine.on('syncSuccess', onStore);
  const undo = onComplete(engine, reload);
  return () => {
    engine.off('syncSuccess', onStore);
    undo();
  };
};

const text = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);

const firstOf = (...values: unknown[]) =>
  values.find((v) => v !== undefined && v !== null && v !== '') ?? null;

export const OWN_RECORD_SPECS: Readonly<Record<RoleKey, OwnRecordSpec>> = {
  admin: {
    role: 'admin',
    store: 'schools',
    noUserRoute: '/login',
    signInRoute: ROLES.admin.signInRoute,
    action: (record) => setSchool(record),
    held: (state) => state.school.school,
    missing: 'school data not found',
    unreadable: 'Could not decrypt school data — please log in again',
    loadFailed: 'Failed to load school data',
    consoleText: 'Failed to load school data:',
    reloadOn: onOwnStore('school'),
    prepare: (record) => record,
    image: (record) => text((record.branding as { logo?: unknown } | undefined)?.logo),
  },
  teacher: {
    role: 'teacher',
    store: 'teachers',
    noUserRoute: ROLES.teacher.signInRoute,
    signInRoute: ROLES.teacher.signInRoute,
    action: (record) => setTeacher(record),
    held: (state) => state.teacher.teacher,
    missing: 'Teacher data not found',
    unreadable: 'Could not decrypt teacher data — please log in again',
    loadFailed: 'Failed to load teacher data',
    consoleText: 'Failed to load teacher data:',
    reloadOn: onOwnStore('teachers'),
    prepare: (record) => ({
      ...record,
      schoolId: firstOf(record.schoolId, idOf(record.school), record.school),
      classSectionId: firstOf(record.classSectionId, idOf(record.class), record.class),
    }),
    image: (record) => text(record.image),
  },
  'non-teaching-staff': {
    role: 'non-teaching-staff',
    store: 'non_teaching_staff',
    noUserRoute: ROLES['non-teaching-staff'].signInRoute,
    signInRoute: ROLES['non-teaching-staff'].signInRoute,
    action: (record) => setNonTeachingStaff(record),
    held: (state) => state.nonTeachingStaff.nonTeachingStaff,
    missing: 'Staff data not found',
    unreadable: 'Could not decrypt staff data — please log in again',
    loadFailed: 'Failed to load staff data',
    consoleText: 'Failed to load non-teaching-staff data:',
    reloadOn: () => () => undefined,
    prepare: (record) => record,
    image: (record) => text(record.image),
  },
};
