import { useMemo } from 'react';
import {
  createBackupOperations,
  defaultBackupEnv,
  type BackupOperations,
} from './backupOperations';

/** Backup operations for the signed-in user's own database. */
export function useBackup(): BackupOperations {
  return useMemo(() => createBackupOperations(defaultBackupEnv()), []);
}
