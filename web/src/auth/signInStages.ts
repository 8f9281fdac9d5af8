// What a sign-in or unlock is doing, for the loading line. A fast sign-in keeps its first line
// ("Logging in..."); one that takes longer than a second says which stage it is in, so nobody
// watches a bare spinner wondering whether anything happens.
import { systemClock, type Clock } from '../db/clock';

export type SignInStage = 'database' | 'key' | 'record';

export const SIGN_IN_STAGE_TEXT: Readonly<Record<SignInStage, string>> = {
  database: "Preparing this computer's copy…",
  key: 'Unlocking your saved work…',
  record: 'Loading your details…',
};

export const STAGE_LINE_AFTER_MS = 1000;

export interface StageAnnouncer {
  /** The stage that begins now. */
  readonly stage: (stage: SignInStage) => void;
  /** The sign-in is over: no line is shown any more. */
  stop(): void;
}

export function announceStages(
  show: (line: string) => void,
  clock: Clock = systemClock,
): StageAnnouncer {
  let current: SignInStage | null = null;
  let late = false;
  let stopped = false;
  let timer: unknown = clock.setTimeout(() => {
    timer = null;
    late = true;
    if (current && !stopped) show(SIGN_IN_STAGE_TEXT[current]);
  }, STAGE_LINE_AFTER_MS);
  return {
    stage(stage) {
      if (stopped || stage === current) return;
      current = stage;
      if (late) show(SIGN_IN_STAGE_TEXT[stage]);
    },
    stop() {
      stopped = true;
      if (timer !== null) clock.clearTimeout(timer);
      timer = null;
    },
  };
}
