// The floor under many sign-ins at once: their password checks alone, at the cost the server
// stores passwords at, all started together on the server's own pool of password workers (its
// code, run in this process). No server can answer the sign-ins sooner than its cores do this.
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';

interface PasswordModule {
  hashPassword(password: string): Promise<string>;
  verifyPassword(password: string, stored: string): Promise<boolean>;
}

interface PoolModule {
  PASSWORD_WORKERS: number;
}

export interface PasswordFloor {
  /** From the first check started to the last answered. */
  ms: number;
  /** Workers the pool runs the checks on. */
  workers: number;
}

const PASSWORD = 'floor-password';

/** Times `count` full-cost checks of one stored password, all started at once. */
export async function passwordChecksAtOnce(
  serverRoot: string,
  count: number,
): Promise<PasswordFloor> {
  const auth = join(serverRoot, 'devserver', 'src', 'auth');
  const password = (await import(join(auth, 'password.ts'))) as PasswordModule;
  const { PASSWORD_WORKERS } = (await import(join(auth, 'passwordPool.ts'))) as PoolModule;
  const checks = (n: number) =>
    Promise.all(Array.from({ length: n }, () => password.verifyPassword(PASSWORD, stored)));
  const stored = await password.hashPassword(PASSWORD);
  // Every worker started first: starting one here (compiling its sources) costs far more than
  // in the server's bundle, and would be counted as hashing.
  await checks(PASSWORD_WORKERS);
  const started = performance.now();
  const answers = await checks(count);
  const ms = performance.now() - started;
  if (!answers.every(Boolean)) throw new Error('a password check of the floor failed');
  return { ms, workers: PASSWORD_WORKERS };
}
