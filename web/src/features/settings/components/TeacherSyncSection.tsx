import { ArrowRight } from 'lucide-react';
import { useNavigate } from 'react-router-dom';
import { ROLES } from '@tvh/common/config/roles';
import { BackupRestoreSettings } from '@/ui/backups/BackupRestoreSettings';
import { KitButton } from '@/ui/kit/KitButton';
import { LocalDatabaseNote } from './LocalDatabaseNote';
import { SyncSection } from './SyncSection';
import { SubSection } from './SubSection';

/** The frame's sync card, with the way to the Sync Centre and this computer's backups. */
export function TeacherSyncSection() {
  const navigate = useNavigate();
  return (
    <SyncSection>
      <LocalDatabaseNote />
      <div>
        <KitButton kind="ghost" onClick={() => navigate(`${ROLES.teacher.areaRoute}/sync`)}>
          Open the Sync Centre <ArrowRight size={14} aria-hidden="true" />
        </KitButton>
      </div>
      <SubSection title="Backup & Restore">
        <BackupRestoreSettings />
      </SubSection>
    </SyncSection>
  );
}
