import { LogOut } from 'lucide-react';
import { formatDate } from '@tvh/common/dates/formatDate';
import { KitButton } from '@/ui/kit/KitButton';
import type { StoredRecord } from '@/ui/store/records';
import { TEACHER_PASSWORD } from '../hooks/usePasswordChange';
import { PasswordChange } from './PasswordChange';
import { SettingsCard } from './SettingsCard';
import { SubSection } from './SubSection';
import styles from './TeacherAccountSection.module.css';

const idOf = (v: unknown) => (typeof v === 'string' && v ? v : null);

export function TeacherSecuritySection({
  teacher,
  onSignOut,
}: {
  teacher: StoredRecord;
  onSignOut: () => void;
}) {
  const lastLogin = formatDate(teacher.lastLogin, true) || 'Unknown';
  return (
    <SettingsCard section="security" title="Security">
      <PasswordChange userId={idOf(teacher.id)} mutation={TEACHER_PASSWORD} />
      <SubSection title="Session">
        <p className={styles.text}>Last login: {lastLogin}</p>
        <div>
          <KitButton kind="ghost" onClick={onSignOut}>
            <LogOut size={14} aria-hidden="true" /> Sign out
          </KitButton>
        </div>
      </SubSection>
    </SettingsCard>
  );
}
