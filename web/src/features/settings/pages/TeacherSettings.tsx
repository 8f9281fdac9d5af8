import { SignOutPrompt } from '@/auth/components/SignOutPrompt';
import { useResetApp } from '@/auth/useResetApp';
import { useOptionalSyncEngine } from '@/sync/SyncEngineProvider';
import { OnlineFlagProvider, useIsOnline } from '@/ui/data/onlineFlag';
import { SignatureSetup } from '@/ui/signature/SignatureSetup';
import { VisuallyHidden } from '@/ui/kit/VisuallyHidden';
import { useAppSelector } from '@/ui/store/hooks';
import type { StoredRecord } from '@/ui/store/records';
import { AppPreferencesSection } from '../components/AppPreferencesSection';
import { SettingsCard } from '../components/SettingsCard';
import { TeacherAccountSection } from '../components/TeacherAccountSection';
import { TeacherDocumentsSection } from '../components/TeacherDocumentsSection';
import { TeacherProfileSection } from '../components/TeacherProfileSection';
import {
  BankDetailsSection,
  EmergencyContactSection,
  PersonalInfoSection,
} from '../components/TeacherRecordSections';
import { TeacherSecuritySection } from '../components/TeacherSecuritySection';
import { TeacherSettingsSidebar } from '../components/TeacherSettingsSidebar';
import { TeacherSyncSection } from '../components/TeacherSyncSection';
import { useOpenSection } from '../hooks/useOpenSection';
import styles from './Settings.module.css';

const SIGNATURE_TEXT =
  'Your own signature. It is printed on the report cards of the class you are class teacher of.';

/** The cards of one teacher's record; mounted afresh for another teacher. */
function TeacherCards({ teacher, onSignOut }: { teacher: StoredRecord; onSignOut: () => void }) {
  return (
    <>
      <TeacherProfileSection teacher={teacher} />
      <PersonalInfoSection teacher={teacher} />
      <EmergencyContactSection teacher={teacher} />
      <BankDetailsSection teacher={teacher} />
      <TeacherDocumentsSection teacher={teacher} />
      <SettingsCard section="signature" title="Signature">
        <SignatureSetup description={SIGNATURE_TEXT} />
      </SettingsCard>
      <TeacherSecuritySection teacher={teacher} onSignOut={onSignOut} />
      <AppPreferencesSection />
      <TeacherSyncSection />
      <TeacherAccountSection teacher={teacher} onSignOut={onSignOut} />
    </>
  );
}

/** The teacher's own settings: a sidebar of sections over one column of cards. */
export function TeacherSettings() {
  const teacher = useAppSelector((s) => s.teacher.teacher);
  const online = useIsOnline();
  const { current, open } = useOpenSection('profile');
  const reset = useResetApp(useOptionalSyncEngine());
  const signOut = () => void reset.resetApp();

  return (
    <div className={styles.page}>
      {/* The top bar's "Settings" link names this screen; the cards' titles are its parts. */}
      <VisuallyHidden as="h1">Settings</VisuallyHidden>
      <TeacherSettingsSidebar teacher={teacher} current={current} online={online} onOpen={open} />
      <section className={styles.cards} aria-label="Settings sections">
        <OnlineFlagProvider online={online}>
          <TeacherCards key={String(teacher.id ?? '')} teacher={teacher} onSignOut={signOut} />
        </OnlineFlagProvider>
      </section>
      <SignOutPrompt reset={reset} />
    </div>
  );
}
