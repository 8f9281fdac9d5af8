import { parseArgs } from './args.js';
import { setLightPasswordHashing } from './auth/password.js';
import { EXIT_AFTER_PUSH_WRITES } from './crashSwitch.js';
import { startServer } from './server.js';

async function main() {
  let args;
  try {
    args = parseArgs(process.argv.slice(2));
  } catch (err) {
    console.error(`[devserver] ${(err as Error).message}`);
    process.exit(2);
  }
  setLightPasswordHashing(args.lightPasswordHashing);
  const server = await startServer({
    port: args.port,
    dataFile: args.data,
    testControl: args.testControl,
    // With test control the tests move the clock, and the school jobs run when a test asks
    // (POST /__test/schedule/tick, or a page's "Check now").
    runSchedule: !args.testControl,
    exitAfterPushWrites: process.env[EXIT_AFTER_PUSH_WRITES],
  });
  console.log(
    `[devserver] listening on ${server.url}` +
      (args.data ? ` (data in ${args.data})` : ' (data in memory)') +
      (args.testControl ? ', test-control API on /__test/' : ''),
  );
  let stopping = false;
  const stop = () => {
    if (stopping) return;
    stopping = true;
    // A shutdown that hangs would keep the port and the caller waiting; five seconds is
    // ample for an orderly close.
    setTimeout(() => process.exit(0), 5_000).unref();
    server.close().finally(() => process.exit(0));
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
  if (args.stopOnStdinEnd) {
    process.stdin.on('end', stop);
    process.stdin.on('error', stop);
    process.stdin.resume();
  }
}

main().catch((err) => {
  console.error('[devserver] could not start:', err instanceof Error ? err.message : err);
  process.exit(1);
});
