import type { ReactNode } from 'react';
import { useSearchParams } from 'react-router-dom';
import { OnlineFlagProvider, useIsOnline } from '@/ui/data/onlineFlag';
import { BackupRestoreSettings } from '@/ui/backups/BackupRestoreSettings';
import { VisuallyHidden } from '@/ui/kit/VisuallyHidden';
import { useAppSelector } from '@/ui/store/hooks';
import type { StoredRecord } from '@/ui/store/records';
import { AccountSection } from '../components/AccountSection';
import { AddressSection } from '../components/AddressSection';
import { AttendanceSection } from '../components/AttendanceSection';
import { BrandingSection } from '../components/BrandingSection';
import { CassScoresSection } from '../components/CassScoresSection';
import { ControlRoomSection } from '../components/ControlRoomSection';
import { DataManagementSection, MobileAppSection } from '../components/DataManagementSection';
import { FeedbackSection, SupportSection } from '../components/FeedbackSection';
import { FeesSection } from '../components/FeesSection';
import { HealthReportSection } from '../components/HealthReportSection';
import { IdCardsSection } from '../components/IdCardsSection';
import { IntegrationSection } from '../components/IntegrationSection';
import { MessagingSection } from '../components/MessagingSection';
import { ProfileSection } from '../components/ProfileSection';
import { ReportPreferencesSection } from '../components/ReportPreferencesSection';
import { RiskWeightsSection } from '../components/RiskWeightsSection';
import { SchoolAlertsSection } from '../components/SchoolAlertsSection';
import { SecuritySection } from '../components/SecuritySection';
import { SettingsCard } from '../components/SettingsCard';
import { SettingsSidebar } from '../components/SettingsSidebar';
import { SignatureSection } from '../components/SignatureSection';
import { SyncSection } from '../components/SyncSection';
import { TeacherAttendanceSection } from '../components/TeacherAttendanceSection';
import { SessionSection, SystemSection } from '../components/SystemSection';
import { useBrandingForm } from '../hooks/useBrandingForm';
import { useOpenSection } from '../hooks/useOpenSection';
import { GradeLevelsSection } from '../components/GradeLevelsSection';
import { StudentPointsSection } from '../components/StudentPointsSection';
import { FinancePaymentsSettings } from '../components/FinancePaymentsSettings';
import { ContinuitySection } from '../components/ContinuitySection';
import { BenchmarkingSection } from '../components/BenchmarkingSection';
import { CARD_ORDER } from '../sections';
import styles from './Settings.module.css';

/** The cards of one school's record; mounted afresh for another school. */
function SchoolCards({ school }: { school: StoredRecord }) {
  const { branding, setBranding, onSignatureSaved } = useBrandingForm(school);

  const cards: Record<string, ReactNode> = {
    profile: <ProfileSection school={school} />,
    address: <AddressSection school={school} />,
    branding: <BrandingSection form={branding} setForm={setBranding} />,
    signature: <SignatureSection onSaved={onSignatureSaved} />,
    system: <SystemSection school={school} />,
    session: <SessionSection school={school} />,
    security: <SecuritySection school={school} />,
    fees: <FeesSection school={school} />,
    attendance: <AttendanceSection school={school} />,
    idCards: <IdCardsSection />,
    cassScores: <CassScoresSection />,
    teacherAttendance: <TeacherAttendanceSection />,
    messaging: <MessagingSection />,
    controlRoom: <ControlRoomSection />,
    schoolAlerts: <SchoolAlertsSection />,
    riskWeights: <RiskWeightsSection />,
    schoolHealthReport: <HealthReportSection school={school} />,
    reports: <ReportPreferencesSection school={school} />,
    integration: <IntegrationSection school={school} />,
    dataManagement: <DataManagementSection school={school} />,
    mobileApp: <MobileAppSection school={school} />,
    feedback: <FeedbackSection school={school} />,
    support: <SupportSection school={school} />,
    sync: <SyncSection />,
    backupRestore: (
      <SettingsCard section="backupRestore" title="Backup & Restore">
        <BackupRestoreSettings />
      </SettingsCard>
    ),
    account: <AccountSection school={school} />,
    gamification: <StudentPointsSection />,
    gradeLevels: <GradeLevelsSection />,
    financePayments: <FinancePaymentsSettings school={school} />,
    continuity: <ContinuitySection />,
    crossSchoolBenchmarking: <BenchmarkingSection />,
  };

  // Every section has its panel: one without is left out, which the page's card-order test
  // catches, rather than shown as a promise of a later version.
  return (
    <>
      {CARD_ORDER.map((id) => (
        <div key={id}>{cards[id]}</div>
      ))}
    </>
  );
}

/** The administrator's settings: a sidebar of sections over one column of cards. */
export function Settings() {
  const school = useAppSelector((s) => s.school.school);
  const online = useIsOnline();
  const [params] = useSearchParams();
  const { current, open } = useOpenSection('profile', params.get('section'));

  return (
    <div className={styles.page}>
      {/* The top bar's "Settings" link names this screen; the cards' titles are its parts. */}
      <VisuallyHidden as="h1">Settings</VisuallyHidden>
      <SettingsSidebar school={school} current={current} online={online} onOpen={open} />
      <section className={styles.cards} aria-label="Settings sections">
        {/* One connection state for the whole page: a card that saves reads the same flag the
            sidebar shows, so "Offline" on the screen means an offline save. */}
        <OnlineFlagProvider online={online}>
          <SchoolCards key={String(school.id ?? '')} school={school} />
        </OnlineFlagProvider>
      </section>
    </div>
  );
}
