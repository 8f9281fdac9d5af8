// Writes the own records and lists the shell loads at start-up to the local database after the
// store has taken them. The writes are not awaited and never queued for sync: the store already
// holds the truth for this page, the disk copy is for the next start.
import type { Middleware } from '@reduxjs/toolkit';
import type { WriteOptions } from '../../db/writes';
import type { StoredRecord } from './records';
import {
  setClasses,
  setSchool,
  setSessions,
  setSubjects,
  updateSession,
  type SchoolState,
} from './schoolSlice';
import { setTeacher, type TeacherState } from './personSlices';

/** The writes of the local database the mirror uses. */
export interface MirrorDb {
  put(store: string, record: StoredRecord, options?: WriteOptions): Promise<unknown>;
  bulkPut(store: string, records: StoredRecord[], options?: WriteOptions): Promise<unknown>;
  putTeacher(record: StoredRecord, options?: WriteOptions): Promise<unknown>;
}

export interface MirrorLogger {
  warn(...args: unknown[]): void;
  error(...args: unknown[]): void;
}

type Write = 'put' | 'bulkPut' | 'putTeacher';

interface Rule<S> {
  stateKey: string;
  store: string;
  write: Write;
  /** The data to write, read from the state after the action. */
  pick(state: S, payload: unknown): unknown;
}

const SCHOOL_RULES: Record<string, Rule<SchoolState>> = {
  [setSchool.type]: { stateKey: 'school', store: 'school', write: 'put', pick: (s) => s.school },
  [setClasses.type]: {
    stateKey: 'classes',
    store: 'classes',
    write: 'bulkPut',
    pick: (s) => s.classes,
  },
  [setSessions.type]: {
    stateKey: 'sessions',
    store: 'sessions',
    write: 'bulkPut',
    pick: (s) => s.sessions,
  },
  [setSubjects.type]: {
    stateKey: 'subjects',
    store: 'subjects',
    write: 'bulkPut',
    pick: (s) => s.subjects,
  },
  [updateSession.type]: {
    stateKey: 'sessions',
    store: 'sessions',
    write: 'put',
    pick: (_s, payload) => payload,
  },
};

const TEACHER_RULES: Record<string, Rule<TeacherState>> = {
  [setTeacher.type]: {
    stateKey: 'teacher',
    store: 'teachers',
    write: 'putTeacher',
    pick: (s) => s.teacher,
  },
};

function mirror<S>(
  prefix: string,
  slice: string,
  rules: Record<string, Rule<S>>,
  db: MirrorDb,
  log: MirrorLogger,
): Middleware {
  return (api) => (next) => (action) => {
    const result = next(action);
    const type = (action as { type?: unknown }).type;
    const rule = typeof type === 'string' ? rules[type] : undefined;
    if (!rule) return result;
    const sliceState = (api.getState() as Record<string, S>)[slice];
    const picked = rule.pick(sliceState, (action as { payload?: unknown }).payload);
    const data = picked === null || picked === undefined ? picked : structuredClone(picked);
    const failed = (error: unknown) =>
      log.error(`${prefix} ${rule.write} to "${rule.store}" failed:`, error);

    if (data === null || data === undefined) {
      log.warn(`${prefix} ${type}: no data at "${rule.stateKey}"; nothing written`);
    } else if (Array.isArray(data)) {
      if (data.length > 0)
        db.bulkPut(rule.store, data as StoredRecord[], { queue: false }).catch(failed);
    } else if (typeof data === 'object') {
      const record = data as StoredRecord;
      if (record.id === undefined || record.id === null || record.id === '') {
        log.warn(`${prefix} ${type}: the record at "${rule.stateKey}" has no id; nothing written`);
      } else if (rule.write === 'putTeacher') {
        db.putTeacher(record, { queue: false }).catch(failed);
      } else {
        db.put(rule.store, record, { queue: false }).catch(failed);
      }
    } else {
      log.warn(
        `${prefix} ${type}: unexpected ${typeof data} at "${rule.stateKey}"; nothing written`,
      );
    }
    return result;
  };
}

export function dbSyncMiddleware(db: MirrorDb, log: MirrorLogger = console): Middleware {
  return mirror('[dbSyncMiddleware]', 'school', SCHOOL_RULES, db, log);
}

export function dbSyncMiddlewareTeacher(db: MirrorDb, log: MirrorLogger = console): Middleware {
  return mirror('[dbSyncMiddlewareTeacher]', 'teacher', TEACHER_RULES, db, log);
}
