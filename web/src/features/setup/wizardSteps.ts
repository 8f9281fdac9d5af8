// Which step of the setup wizard is where: the first unfinished step is as far as anyone may
// go, and nothing moves while a save runs.
import { ACCOUNT_SETUP_STEPS } from '../../auth/accountSetupSteps';
import { adminLandingRoute } from '../../auth/adminLandingRoute';

export const STEP_COUNT = ACCOUNT_SETUP_STEPS.length;

type Plain = Record<string, unknown>;

export type StepState = 'done' | 'current' | 'locked' | 'default';

const flagsOf = (school: unknown): Plain => {
  const setup = (school as Plain | null)?.accountSetup;
  return setup && typeof setup === 'object' ? (setup as Plain) : {};
};

export function stepDone(school: unknown, step: number): boolean {
  const entry = ACCOUNT_SETUP_STEPS[step - 1];
  return !!entry && flagsOf(school)[entry.flag] === true;
}

/** The first step whose flag is unset, or STEP_COUNT + 1 when all are set. */
export function firstUnfinishedStep(school: unknown): number {
  const at = ACCOUNT_SETUP_STEPS.findIndex((s) => flagsOf(school)[s.flag] !== true);
  return at < 0 ? STEP_COUNT + 1 : at + 1;
}

/** Where the wizard opens: the step handed over by sign-in, else the landing rule's, else 1. */
export function startStep(resumeStep: unknown, school: unknown): number {
  if (typeof resumeStep === 'number' && Number.isInteger(resumeStep) && resumeStep >= 1)
    return resumeStep;
  const landing = adminLandingRoute(school);
  if (landing.path === '/welcome/setup' && landing.step) return landing.step;
  return 1;
}

export function stepLocked(school: unknown, step: number, running: boolean): boolean {
  if (running) return true;
  return step > firstUnfinishedStep(school) && !stepDone(school, step);
}

export function stepState(
  school: unknown,
  step: number,
  shown: number,
  running: boolean,
): StepState {
  if (stepDone(school, step)) return 'done';
  if (step === shown) return 'current';
  return stepLocked(school, step, running) ? 'locked' : 'default';
}
