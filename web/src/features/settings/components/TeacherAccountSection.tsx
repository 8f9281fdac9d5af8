import { LogOut } from 'lucide-react';
import { formatDate } from '@tvh/common/dates/formatDate';
import { KitBadge } from '@/ui/kit/KitBadge';
import { KitButton } from '@/ui/kit/KitButton';
import type { StoredRecord } from '@/ui/store/records';
import { codeWords, isApproved } from '../teacherLabels';
import { FormGrid, ReadOnlyValue } from './FormGrid';
import { SettingsCard } from './SettingsCard';
import accountStyles from './AccountSection.module.css';
import styles from './TeacherAccountSection.module.css';

const text = (v: unknown) => (typeof v === 'string' ? v : '');

export function TeacherAccountSection({
  teacher,
  onSignOut,
}: {
  teacher: StoredRecord;
  onSignOut: () => void;
}) {
  const status = text(teacher.status);
  return (
    <SettingsCard section="account" title="Account">
      <FormGrid>
        <ReadOnlyValue label="Teacher ID" value={text(teacher.id)} identifier />
        <ReadOnlyValue label="Email" value={text(teacher.email)} />
        <ReadOnlyValue label="Staff type" value={codeWords(teacher.staffType) || 'Teacher'} />
        <ReadOnlyValue label="Employment date" value={formatDate(teacher.employmentDate)} />
        <div className={styles.status}>
          <span className={styles.label}>Account status</span>
          {status ? (
            <KitBadge tone={isApproved(teacher) ? 'ok' : 'warn'}>{codeWords(status)}</KitBadge>
          ) : (
            <span className={styles.notSet}>Not set</span>
          )}
        </div>
      </FormGrid>
      <div className={accountStyles.danger}>
        <h3 className={accountStyles.dangerTitle}>Danger Zone</h3>
        <p className={accountStyles.dangerText}>
          Signing out will clear your local session. To deactivate your account, contact your school
          administrator.
        </p>
        <div>
          <KitButton kind="danger" onClick={onSignOut}>
            <LogOut size={14} aria-hidden="true" /> Sign out of account
          </KitButton>
        </div>
      </div>
    </SettingsCard>
  );
}
