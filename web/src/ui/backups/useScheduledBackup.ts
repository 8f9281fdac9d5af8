// The automatic rotating snapshot of a role area: a first look a minute after the area has
// loaded its user's record, then every six hours; a snapshot is only made when the last one
// is a day old (or there is none).
import { useEffect } from 'react';
import { browserTimers, type Timers } from '../../sync/timers';
import {
  createBackupOperations,
  defaultBackupEnv,
  type BackupOperations,
} from './backupOperations';

export const FIRST_CHECK_MS = 60_000;
export const CHECK_EVERY_MS = 21_600_000;

export interface ScheduledBackupOptions {
  timers?: Timers;
  backup?: Pick<BackupOperations, 'maybeRunScheduledBackup'>;
}

export function useScheduledBackup(enabled = true, options: ScheduledBackupOptions = {}) {
  const { timers = browserTimers, backup } = options;
  useEffect(() => {
    if (!enabled) return;
    const operations = backup ?? createBackupOperations(defaultBackupEnv());
    const run = () => void operations.maybeRunScheduledBackup();
    const first = timers.setTimeout(run, FIRST_CHECK_MS);
    let repeating: unknown;
    const arm = () => {
      repeating = timers.setTimeout(() => {
        arm();
        run();
      }, CHECK_EVERY_MS);
    };
    arm();
    return () => {
      timers.clearTimeout(first);
      timers.clearTimeout(repeating);
    };
  }, [enabled, timers, backup]);
}
