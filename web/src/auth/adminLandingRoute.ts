import { ACCOUNT_SETUP_STEPS } from './accountSetupSteps';

export interface Landing {
  path: string;
  step?: number;
}

type Plain = Record<string, unknown>;
const objectOr = (v: unknown): Plain =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Plain) : {};

/** Where an administrator goes after signing in: the first thing their school still lacks. */
export function adminLandingRoute(school: unknown): Landing {
  const record = objectOr(school);
  if (objectOr(record.emailVerification).verified !== true) return { path: '/verify-email' };
  if (!record.name) return { path: '/welcome' };
  const setup = objectOr(record.accountSetup);
  const missing = ACCOUNT_SETUP_STEPS.find((s) => setup[s.flag] !== true);
  if (missing) return { path: '/welcome/setup', step: missing.step };
  return { path: '/admin' };
}
