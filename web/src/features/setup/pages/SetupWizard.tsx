import { useEffect, useState, type ComponentType } from 'react';
import { Navigate, useLocation, useNavigate } from 'react-router-dom';
import { ACCOUNT_SETUP_STEPS } from '@/auth/accountSetupSteps';
import { readStoredAuth } from '@/auth/storedAuth';
import { ROLES } from '@tvh/common/config/roles';
import { CardCarousel } from '@/ui/components/CardCarousel';
import { useNotify } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import { SetupProgress } from '../components/SetupProgress';
import { AttendanceStep } from '../components/steps/AttendanceStep';
import { BasicInfoStep } from '../components/steps/BasicInfoStep';
import { FeesStep } from '../components/steps/FeesStep';
import { ProfileStep } from '../components/steps/ProfileStep';
import { ReportPreferencesStep } from '../components/steps/ReportPreferencesStep';
import { SessionStep } from '../components/steps/SessionStep';
import { SystemConfigurationStep } from '../components/steps/SystemConfigurationStep';
import type { StepProps } from '../components/steps/stepProps';
import { useSetupSave } from '../hooks/useSetupSave';
import { startStep, STEP_COUNT, stepLocked, stepState } from '../wizardSteps';
import styles from './SetupWizard.module.css';

const STEPS: ReadonlyArray<{ Step: ComponentType<StepProps>; event: string; showValue: boolean }> =
  [
    { Step: BasicInfoStep, event: 'basic setup progress', showValue: false },
    { Step: SessionStep, event: 'session setup progress', showValue: true },
    { Step: SystemConfigurationStep, event: 'customization setup progress', showValue: true },
    { Step: AttendanceStep, event: 'attendance settings setup progress', showValue: false },
    { Step: FeesStep, event: 'fees setup progress', showValue: false },
    { Step: ProfileStep, event: 'profile setup progress', showValue: false },
    { Step: ReportPreferencesStep, event: 'report preferences setup progress', showValue: false },
  ];

export const SETUP_DONE = 'Your school is set up.';
export const SIGN_IN_NEXT = 'Sign in to start using it.';

/** The seven steps a new school walks before it uses the administrator's area. */
export function SetupWizard() {
  const location = useLocation();
  const navigate = useNavigate();
  const school = useAppSelector((s) => s.school.school);
  const resumeStep = (location.state as { resumeStep?: unknown } | null)?.resumeStep;
  const [shown, setShown] = useState(() => startStep(resumeStep, school));
  const { save, running } = useSetupSave();
  const notify = useNotify();

  useEffect(() => {
    if (shown > STEP_COUNT) navigate('/admin', { replace: true });
  }, [shown, navigate]);

  // The last step's save ends the setup: say that it is done, not only that a step was saved.
  // A school set up straight after sign-up has no copy on this computer yet (signing in makes
  // it, under the password's key), so its administrator signs in next instead of landing in an
  // area that cannot open and reads as a failure.
  const onSaved = () => {
    if (shown === STEP_COUNT && readStoredAuth()?.id !== school.id) {
      notify('success', `${SETUP_DONE} ${SIGN_IN_NEXT}`);
      navigate(ROLES.admin.signInRoute, { replace: true });
      return;
    }
    if (shown === STEP_COUNT) notify('success', SETUP_DONE);
    setShown((s) => s + 1);
  };
  if (shown > STEP_COUNT) return <Navigate to="/admin" replace />;

  const locked = (step: number) => step !== shown && stepLocked(school, step, running);
  const { Step, event, showValue } = STEPS[shown - 1];
  const next = ACCOUNT_SETUP_STEPS[shown];

  return (
    <main className={styles.page}>
      <header className={styles.header}>
        <h1 className={styles.title}>Set up {String(school.name ?? 'your school')}</h1>
        <ol className={styles.steps}>
          {ACCOUNT_SETUP_STEPS.map((s) => (
            <li key={s.step} className={styles[stepState(school, s.step, shown, running)]}>
              <span className={styles.number}>{s.step}</span>
              {s.label}
            </li>
          ))}
        </ol>
      </header>
      <CardCarousel
        ariaLabel="Setup wizard steps"
        slideCount={STEP_COUNT}
        activeIndex={shown - 1}
        dotState={(i) => stepState(school, i + 1, shown, running)}
        dotEnabled={(i) => !locked(i + 1)}
        onDotClick={(i) => setShown(i + 1)}
        canGoPrev={shown > 1 && !running}
        canGoNext={shown < STEP_COUNT && !locked(shown + 1)}
        onPrev={() => setShown((s) => s - 1)}
        onNext={() => setShown((s) => s + 1)}
        peekNext={next ? <span className={styles.peek}>{next.label}</span> : null}
        peekPrev={
          shown > 1 ? (
            <span className={styles.peek}>{ACCOUNT_SETUP_STEPS[shown - 2].label}</span>
          ) : null
        }
      >
        <Step key={shown} school={school} save={save} running={running} onSaved={onSaved} />
      </CardCarousel>
      {running ? <SetupProgress event={event} showValue={showValue} /> : null}
    </main>
  );
}
