// The Backup & Restore panel: passphrase backups, rotating snapshots kept on this computer,
// copies of snapshots through the downloads tray, and the CSV export of the records.
import { counted } from '@tvh/common/naming/counted';
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { browserTimers, type Timers } from '../../sync/timers';
import { useOptionalSyncEngine } from '../data/engineAccess';
import { enqueueDownload } from '../downloads';
import { failureText, shownFailure } from '../failureText';
import { KitButton } from '../kit/KitButton';
import { KitModal } from '../kit/KitModal';
import { useNotify } from '../kit/useNotify';
import {
  BACKUP_NAMES_NOBODY,
  type BackupFileInfo,
  type BackupOperations,
} from './backupOperations';
import { exportLocalDataZip } from './exportLocalDataZip';
import { formatFileSize } from './formatFileSize';
import { snapshotName } from './snapshotName';
import { useBackup } from './useBackup';
import styles from './BackupRestoreSettings.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

export const RELOAD_AFTER_RESTORE_MS = 1200;
const MIN_PASSPHRASE = 8;

export interface BackupPanelDeps {
  operations?: BackupOperations;
  exportData?: (stores?: readonly string[]) => Promise<number>;
  enqueue?: typeof enqueueDownload;
  reload?: () => void;
  timers?: Timers;
}

const localTime = (millis: number) => formatDate(millis, true);

export const NAMES_NOBODY_QUESTION = `${BACKUP_NAMES_NOBODY} Restore it only if it holds your own data: another person's data would replace yours on this computer. Restore it anyway?`;

function Section({
  title,
  subtitle,
  children,
}: {
  title: string;
  subtitle: string;
  children: ReactNode;
}) {
  return (
    <section className={styles.section}>
      <h3 className={styles.title}>{title}</h3>
      <p className={styles.subtitle}>{subtitle}</p>
      {children}
    </section>
  );
}

export function BackupRestoreSettings({ deps = {} }: { deps?: BackupPanelDeps }) {
  const ownOperations = useBackup();
  const backup = deps.operations ?? ownOperations;
  const exportData = deps.exportData ?? exportLocalDataZip;
  const enqueue = deps.enqueue ?? enqueueDownload;
  const timers = deps.timers ?? browserTimers;
  const reload = deps.reload ?? (() => window.location.reload());
  const engine = useOptionalSyncEngine();
  const notify = useNotify();

  const [passphrase, setPassphrase] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [restorePassphrase, setRestorePassphrase] = useState('');
  const [exporting, setExporting] = useState(false);
  const [restoring, setRestoring] = useState(false);
  const [csvBusy, setCsvBusy] = useState(false);
  const [snapshots, setSnapshots] = useState<BackupFileInfo[]>([]);
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [listLoading, setListLoading] = useState(true);
  const [restoreChoice, setRestoreChoice] = useState<BackupFileInfo | null>(null);
  const [askRestore, setAskRestore] = useState(false);
  // A chosen backup that names nobody, waiting for the user to say it is their own.
  const [unownedFile, setUnownedFile] = useState<string | null>(null);

  const loadList = useCallback(async () => {
    setListLoading(true);
    try {
      setSnapshots(await backup.listRotatingBackups());
    } catch (error) {
      notify('error', shownFailure(error, 'Could not list rotating backups.'));
    } finally {
      setListLoading(false);
    }
  }, [backup, notify]);

  useEffect(() => {
    void loadList();
  }, [loadList]);

  const onExport = async () => {
    if (passphrase.length < MIN_PASSPHRASE) {
      notify('error', 'Choose a passphrase of at least 8 characters.');
      return;
    }
    if (passphrase !== confirmation) {
      notify('error', "Passphrases don't match.");
      return;
    }
    setExporting(true);
    try {
      const path = await backup.exportBackup(passphrase);
      if (path) {
        notify('success', `Backup saved to ${path}.`);
        setPassphrase('');
        setConfirmation('');
      }
    } catch (error) {
      notify('error', shownFailure(error, 'Backup export failed.'));
    } finally {
      setExporting(false);
    }
  };

  // A copy of what is here now, before anything replaces it; a failure never stops a restore.
  const safetySnapshot = async () => {
    try {
      await backup.runSafetySnapshot();
    } catch (error) {
      console.error('[BackupRestore] safety copy before restore failed:', error);
    }
  };

  const restored = () => {
    notify('success', 'Backup restored. Reloading…');
    timers.setTimeout(reload, RELOAD_AFTER_RESTORE_MS);
  };

  const onRestoreFromFile = async () => {
    setAskRestore(false);
    if (!restorePassphrase) {
      notify('error', "Enter the backup's passphrase.");
      return;
    }
    setRestoring(true);
    let srcPath: string | null = null;
    try {
      await safetySnapshot();
      srcPath = await backup.chooseBackupFile();
      if (!srcPath) return;
      await backup.importBackupFile(restorePassphrase, srcPath);
      restored();
    } catch (error) {
      if (srcPath && failureText(error, '') === BACKUP_NAMES_NOBODY) setUnownedFile(srcPath);
      else
        notify('error', shownFailure(error, 'Restore failed — the live database was not changed.'));
    } finally {
      setRestoring(false);
    }
  };

  const onRestoreUnowned = async () => {
    const srcPath = unownedFile;
    setUnownedFile(null);
    if (!srcPath) return;
    setRestoring(true);
    try {
      await backup.importBackupFile(restorePassphrase, srcPath, true);
      restored();
    } catch (error) {
      notify('error', shownFailure(error, 'Restore failed — the live database was not changed.'));
    } finally {
      setRestoring(false);
    }
  };

  const onRestoreSnapshot = async () => {
    const choice = restoreChoice;
    setRestoreChoice(null);
    if (!choice) return;
    setRestoring(true);
    try {
      await safetySnapshot();
      await backup.restoreRotatingBackup(choice.path);
      restored();
    } catch (error) {
      notify(
        'error',
        shownFailure(error, 'Restore failed. The data on this computer was not changed.'),
      );
    } finally {
      setRestoring(false);
    }
  };

  const onSnapshotNow = async () => {
    try {
      const path = await backup.runRotatingBackup();
      notify('success', `Rotating backup saved (${path}).`);
      await loadList();
    } catch (error) {
      notify('error', shownFailure(error, 'Rotating backup failed.'));
    }
  };

  const toggle = (path: string) => {
    const next = new Set(selected);
    if (next.has(path)) next.delete(path);
    else next.add(path);
    setSelected(next);
  };

  const onCopySelected = async () => {
    const chosen = snapshots.filter((s) => selected.has(s.path));
    try {
      const folder = await backup.chooseCopyFolder();
      if (!folder) return;
      for (const snapshot of chosen) {
        enqueue({
          kind: 'file',
          fileName: snapshot.filename,
          sourcePath: snapshot.path,
          destPath: await backup.joinPath(folder, snapshot.filename),
        });
      }
      const n = chosen.length;
      notify('success', `Copying ${counted(n, 'backup')} — see the downloads tray.`);
      setSelected(new Set());
    } catch (error) {
      notify('error', shownFailure(error, 'Download failed.'));
    }
  };

  const onExportData = async () => {
    setCsvBusy(true);
    try {
      const written = await exportData(engine?.storeNames);
      notify(
        'success',
        written > 0 ? 'Data exported. See the downloads tray.' : 'There is nothing to export yet.',
      );
    } catch (error) {
      notify('error', shownFailure(error, 'Export failed.'));
    } finally {
      setCsvBusy(false);
    }
  };

  return (
    <div className={styles.panel}>
      <Section
        title="Export a backup"
        subtitle="Encrypts the entire local database into a portable .tarvenbackup file you choose the location for."
      >
        <p className={styles.warning}>
          There is no passphrase recovery. If you lose this passphrase, this backup cannot be
          decrypted — by anyone, including support. Store it somewhere safe.
        </p>
        <div className={styles.fields}>
          <input
            type="password"
            className={styles.input}
            aria-label="Backup passphrase"
            placeholder="Backup passphrase (min. 8 characters)"
            value={passphrase}
            disabled={exporting}
            autoComplete="new-password"
            onChange={(e) => setPassphrase(e.target.value)}
          />
          <input
            type="password"
            className={styles.input}
            aria-label="Confirm passphrase"
            placeholder="Confirm passphrase"
            value={confirmation}
            disabled={exporting}
            autoComplete="new-password"
            onChange={(e) => setConfirmation(e.target.value)}
          />
        </div>
        <div className={styles.actions}>
          <KitButton onClick={onExport} busy={exporting} busyLabel="Exporting…">
            Export backup
          </KitButton>
        </div>
      </Section>

      <Section
        title="Restore from a backup"
        subtitle="Replaces the current local database entirely. The app reloads once the restore completes."
      >
        <p className={styles.warning}>
          This replaces the data on this computer with the backup&apos;s. A copy of what is here now
          is saved first (under Rotating local backups), so you can go back. After the restore,
          changes in the backup that never reached the server are sent (if the backup is under 30
          days old), and anything newer on the server comes back on the next sync.
        </p>
        <div className={styles.fields}>
          <input
            type="password"
            className={styles.input}
            aria-label="Backup passphrase to restore with"
            placeholder="Backup passphrase"
            value={restorePassphrase}
            disabled={restoring}
            autoComplete="off"
            onChange={(e) => setRestorePassphrase(e.target.value)}
          />
        </div>
        <div className={styles.actions}>
          <KitButton
            kind="danger"
            onClick={() => setAskRestore(true)}
            disabled={restoring || !restorePassphrase}
          >
            {restoring ? 'Restoring…' : 'Choose backup file & restore'}
          </KitButton>
        </div>
      </Section>

      <Section
        title="Rotating local backups"
        subtitle="Runs automatically at most once a day while the app is open, keeping the 5 most recent snapshots. No passphrase needed — these are encrypted with a key kept on this device only."
      >
        <div className={styles.actions}>
          <KitButton kind="ghost" onClick={onSnapshotNow}>
            Run a rotating backup now
          </KitButton>
        </div>
      </Section>

      <Section
        title="Retrieve rotating backups"
        subtitle="Copy one or more of the snapshots above onto a USB drive, network share, or anywhere else on this machine."
      >
        <p className={styles.note}>
          These are encrypted with a key kept on this device only — a copy retrieved here can only
          be restored on this machine. For a portable backup you can restore elsewhere, use
          &quot;Export a backup&quot; above instead.
        </p>
        {listLoading ? (
          <p className={styles.muted}>Loading…</p>
        ) : snapshots.length === 0 ? (
          <p className={styles.muted}>No rotating backups yet.</p>
        ) : (
          <ul className={styles.snapshots}>
            {snapshots.map((snapshot) => (
              <li key={snapshot.path}>
                <label className={styles.snapshot}>
                  <input
                    type="checkbox"
                    checked={selected.has(snapshot.path)}
                    onChange={() => toggle(snapshot.path)}
                  />
                  <span className={styles.snapshotText}>
                    <span className={styles.when}>{localTime(snapshot.createdAtMillis)}</span>
                    <span className={styles.file}>
                      {snapshotName(snapshot.filename)} · {formatFileSize(snapshot.sizeBytes)}
                    </span>
                  </span>
                  <button
                    type="button"
                    className={styles.link}
                    disabled={restoring}
                    onClick={(event) => {
                      // Inside the row's label: pressing Restore must not tick the box.
                      event.preventDefault();
                      event.stopPropagation();
                      setRestoreChoice(snapshot);
                    }}
                  >
                    Restore
                  </button>
                </label>
              </li>
            ))}
          </ul>
        )}
        <div className={styles.actions}>
          <KitButton
            kind="ghost"
            onClick={() => setSelected(new Set(snapshots.map((s) => s.path)))}
          >
            Select all
          </KitButton>
          <KitButton kind="ghost" onClick={() => setSelected(new Set())}>
            Clear
          </KitButton>
          <KitButton onClick={onCopySelected} disabled={selected.size === 0}>
            {`Download selected (${selected.size})`}
          </KitButton>
        </div>
      </Section>

      <Section
        title="Export data (CSV)"
        subtitle="Every record kept on this computer, as spreadsheet files in one zip: students, classes, staff, attendance, scores, reports, timetables and fees. Opens in Excel or any spreadsheet, with no TVH needed. Works offline."
      >
        <p className={styles.note}>These files are not encrypted. Keep them somewhere safe.</p>
        <div className={styles.actions}>
          <KitButton onClick={onExportData} busy={csvBusy} busyLabel="Exporting…">
            Export data
          </KitButton>
        </div>
      </Section>

      {askRestore && (
        <KitModal
          title="Restore from backup?"
          onClose={() => setAskRestore(false)}
          onSave={onRestoreFromFile}
          saveLabel="Ok"
        >
          <p>
            This replaces the data on this computer with the backup&apos;s. A copy of what is here
            now is saved first. The app reloads afterwards. Continue?
          </p>
        </KitModal>
      )}
      {unownedFile && (
        <KitModal
          title="Whose backup is this?"
          onClose={() => setUnownedFile(null)}
          onSave={onRestoreUnowned}
          saveLabel="Restore it anyway"
        >
          <p>{NAMES_NOBODY_QUESTION}</p>
        </KitModal>
      )}
      {restoreChoice && (
        <KitModal
          title="Restore this backup?"
          onClose={() => setRestoreChoice(null)}
          onSave={onRestoreSnapshot}
          saveLabel="Ok"
        >
          <p>
            {`This replaces the data on this computer with the backup from ${localTime(
              restoreChoice.createdAtMillis,
            )}. A copy of what is here now is saved first. The app reloads afterwards. Continue?`}
          </p>
        </KitModal>
      )}
    </div>
  );
}
