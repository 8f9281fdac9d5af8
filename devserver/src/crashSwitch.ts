/**
 * With the test-control API on, this environment variable makes the server process exit right
 * after that many records written by pushes, before their answers are kept: the crash that a
 * client's resend must survive without storing a record twice.
 */
export const EXIT_AFTER_PUSH_WRITES = 'DEVSERVER_EXIT_AFTER_PUSH_WRITES';

/** Called after each record a push writes; does nothing unless a crash was asked for. */
export function pushWriteHook(testControl: boolean, setting: string | undefined): () => void {
  const writes = Number(setting);
  if (!testControl || !Number.isInteger(writes) || writes <= 0) return () => {};
  let left = writes;
  return () => {
    left -= 1;
    if (left === 0) {
      console.error('[devserver] exiting after a push write, as asked for by the test switch');
      process.exit(75);
    }
  };
}
