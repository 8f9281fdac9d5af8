// How long the local database keeps its key without activity. A build setting
// (TVH_IDLE_LOCK_MS, handed to the page as VITE_IDLE_LOCK_MS): the shipping builds keep
// 15 minutes; the automation build marks its page with a shorter lock so end-to-end tests can
// wait for it.
import { automationBuildFrom } from '../config/automationBuild';

export const DEFAULT_IDLE_LOCK_MS = 900_000;

export interface IdleLockEnv {
  readonly VITE_IDLE_LOCK_MS?: string;
}

/** The idle lock a build was made with; an unset value keeps the default. */
export function idleLockMsFrom(
  env: IdleLockEnv,
  logError: (message: string) => void = console.error,
): number {
  const raw = env.VITE_IDLE_LOCK_MS?.trim() ?? '';
  if (raw === '') return DEFAULT_IDLE_LOCK_MS;
  if (!/^[1-9][0-9]*$/.test(raw) || !Number.isSafeInteger(Number(raw))) {
    logError(
      `[DB] The idle lock "${raw}" is not a whole number of milliseconds; locking after ${DEFAULT_IDLE_LOCK_MS} ms instead.`,
    );
    return DEFAULT_IDLE_LOCK_MS;
  }
  return Number(raw);
}

export const IDLE_LOCK_MS =
  automationBuildFrom()?.idleLockMs ?? idleLockMsFrom(import.meta.env as IdleLockEnv);
