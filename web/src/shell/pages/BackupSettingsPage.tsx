// The settings page of a role area while it holds only its Backup & Restore section.
import { BackupRestoreSettings } from '../../ui/backups/BackupRestoreSettings';
import { KitPage } from '../../ui/kit/KitPage';

export function BackupSettingsPage() {
  return (
    <KitPage title="Backup & Restore">
      <BackupRestoreSettings />
    </KitPage>
  );
}
