// The non-teaching staff member's own pages: the dashboard and the settings.
import { useSelector } from 'react-redux';
import { useResetApp } from '@/auth/useResetApp';
import { roleLabel } from '@tvh/common/config/staffRoles';
import { SignOutPrompt } from '@/auth/components/SignOutPrompt';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { KitButton, KitPage } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { SignatureSetup } from '@/ui/signature';
import { Upcoming } from '@/ui/schedule';
import { AssignedToYou } from '@/ui/oversight';
import { DetailSection, Field, Fields } from '../components/DetailParts';
import styles from './NonTeachingStaffArea.module.css';

type Rec = Record<string, unknown>;

function useSignedInStaff(): Rec {
  return useSelector(
    (state: { nonTeachingStaff?: { nonTeachingStaff?: Rec } }) =>
      state.nonTeachingStaff?.nonTeachingStaff ?? {},
  );
}

export function NonTeachingStaffDashboard() {
  const me = useSignedInStaff();
  const name = staffDisplayName(me).trim();
  const role = roleLabel(String(me.nonTeachingRole ?? me.role ?? ''));
  return (
    <KitPage title={`Welcome, ${name || 'there'}`} hint={role || undefined}>
      <div className={styles.panels}>
        <Upcoming />
        <AssignedToYou root="/non-teaching-staff" />
      </div>
    </KitPage>
  );
}

export function NonTeachingStaffSettings() {
  const me = useSignedInStaff();
  const reset = useResetApp(useOptionalSyncEngine());
  return (
    <KitPage title="Settings">
      <div className={styles.panels}>
        <DetailSection title={staffDisplayName(me) || 'Your account'}>
          <Fields>
            <Field label="Email">{String(me.email ?? '')}</Field>
            <Field label="Phone">{String(me.phone ?? '')}</Field>
          </Fields>
        </DetailSection>
        <DetailSection title="Signature">
          <SignatureSetup description="Your own signature. Draw it, or upload a photo of it." />
        </DetailSection>
        <div>
          <KitButton kind="danger" onClick={() => void reset.resetApp()}>
            Sign out
          </KitButton>
        </div>
      </div>
      <SignOutPrompt reset={reset} />
    </KitPage>
  );
}
