export interface CommandLine {
  port: number;
  data?: string;
  testControl: boolean;
}

const USAGE = 'usage: npm start -- [--port N] [--data FILE] [--test-control]';

/** Reads the command line; throws with the usage text for anything it does not know. */
export function parseArgs(argv: string[]): CommandLine {
  const out: CommandLine = { port: 4100, testControl: false };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--test-control') out.testControl = true;
    else if (arg === '--port') {
      const n = Number(argv[++i]);
      if (!Number.isInteger(n) || n < 0 || n > 65535)
        throw new Error(`--port needs a port number\n${USAGE}`);
      out.port = n;
    } else if (arg === '--data') {
      const file = argv[++i];
      if (!file) throw new Error(`--data needs a file name\n${USAGE}`);
      out.data = file;
    } else throw new Error(`unknown argument "${arg}"\n${USAGE}`);
  }
  return out;
}
