export interface CommandLine {
  port: number;
  data?: string;
  testControl: boolean;
  /** Stop when standard input closes: a test process that ends, however it ends, takes its server along. */
  stopOnStdinEnd: boolean;
  /** Cheap password hashes, for a server that holds nothing but test fixtures. */
  lightPasswordHashing: boolean;
}

const USAGE =
  'usage: npm start -- [--port N] [--data FILE] [--test-control] [--stop-on-stdin-end] ' +
  '[--light-password-hashing]';

/** Reads the command line; throws with the usage text for anything it does not know. */
export function parseArgs(argv: string[]): CommandLine {
  const out: CommandLine = {
    port: 4100,
    testControl: false,
    stopOnStdinEnd: false,
    lightPasswordHashing: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--test-control') out.testControl = true;
    else if (arg === '--stop-on-stdin-end') out.stopOnStdinEnd = true;
    else if (arg === '--light-password-hashing') out.lightPasswordHashing = true;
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
