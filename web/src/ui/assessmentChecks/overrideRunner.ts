// Runs an operation that the server may refuse over blocking findings, asking the user once
// for a reason to go ahead. A batch shares one question: the first refusal asks, every later
// refusal of the batch waits for that same answer.
import {
  overrideRequestOf,
  type OverrideRequest,
} from '@tvh/common/assessmentChecks/overrideRequest';

/** run(reason) sends the operation, with the reason when there is one. */
export type OverrideRun<T> = (reason: string | null) => Promise<T>;
export type OverrideRunner = <T>(run: OverrideRun<T>) => Promise<T>;
/** Asks the user: the reason given, or null when they cancel. */
export type AskForReason = (request: OverrideRequest, batchSize: number) => Promise<string | null>;

type Outcome<T> = { value: T } | { thrown: unknown };

async function attempt<T>(run: OverrideRun<T>, reason: string | null): Promise<Outcome<T>> {
  try {
    return { value: await run(reason) };
  } catch (thrown) {
    return { thrown };
  }
}

const requestIn = <T>(o: Outcome<T>) =>
  overrideRequestOf('thrown' in o ? o.thrown : (o.value as unknown));

function settle<T>(o: Outcome<T>): T {
  if ('thrown' in o) throw o.thrown;
  return o.value;
}

/** The runner for `batchSize` items sharing `ask`'s one answer. */
export function overrideRunner(ask: AskForReason, batchSize: number): OverrideRunner {
  let answer: Promise<string | null> | null = null;
  return async <T>(run: OverrideRun<T>): Promise<T> => {
    const first = await attempt(run, null);
    const request = requestIn(first);
    if (!request) return settle(first);
    answer ??= ask(request, batchSize);
    const reason = await answer;
    // Cancelled: the operation stays failed with the refusal the server gave first.
    if (reason === null) return settle(first);
    return settle(await attempt(run, reason));
  };
}
