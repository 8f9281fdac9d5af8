import { spawn, type ChildProcess } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { devserverCommand } from '../../../devserver/bundle.mjs';
import { withStaleSocketRetry } from './nodeFetchGlobals';

// From the file's own path: under jsdom `URL` is the page's, which Node's helpers refuse.
const ROOT = `${resolve(dirname(fileURLToPath(import.meta.url)), '../../..')}/`;

export interface Seeded {
  school: { id: string; token: string; joinCode: string };
  teachers: { id: string; token: string; email: string }[];
  staff: { id: string; token: string; email: string }[];
  records: Record<string, string[]>;
}

// The worker's shared server, kept on the global object so that a module graph made anew in the
// same worker (a reset of the modules) finds it too.
const SHARED = Symbol.for('tvh.test.devserver');
type Holder = { [SHARED]?: Promise<Devserver> };

// The local school server in its own process, on a free loopback port, with the test-control
// API, `reset` between tests. A test worker keeps one for all the files it runs (`shared`):
// starting a server costs seconds of processor time, as much as many a file's tests.
export class Devserver {
  private constructor(
    readonly url: string,
    private readonly child: ChildProcess,
  ) {}

  /**
   * The worker's server, emptied by a reset, as a newly started one would be. It stays up for
   * the worker's next file and stops with the worker: its input is the worker's pipe.
   */
  static async shared(): Promise<Devserver> {
    const holder = globalThis as Holder;
    let server = await holder[SHARED]?.catch(() => undefined);
    if (!server?.running) {
      const starting = Devserver.launch();
      holder[SHARED] = starting;
      server = await starting.catch((err: unknown) => {
        if (holder[SHARED] === starting) delete holder[SHARED];
        throw err;
      });
    }
    await server.reset();
    return server;
  }

  private static async launch(): Promise<Devserver> {
    const { command, args } = await devserverCommand([
      '--port',
      '0',
      '--test-control',
      '--stop-on-stdin-end',
      // Its accounts are test fixtures, seeded and signed in to thousands of times a run.
      '--light-password-hashing',
    ]);
    const child = spawn(command, args, { cwd: ROOT, stdio: ['pipe', 'pipe', 'pipe'] });
    const url = await new Promise<string>((resolve, reject) => {
      let out = '';
      // A ceiling, not a wait: it starts as soon as it says so. At the lowest priority beside
      // the window suite on two processors, starting it has taken over half a minute.
      const timer = setTimeout(
        () => reject(new Error(`devserver did not start:\n${out}`)),
        120_000,
      );
      const read = (chunk: Buffer) => {
        out += chunk.toString();
        const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
        if (m) {
          clearTimeout(timer);
          // Its later output is read and dropped, so the pipe never fills.
          child.stdout!.off('data', read).resume();
          child.stderr!.off('data', read).resume();
          resolve(m[1]);
        }
      };
      child.stdout!.on('data', read);
      child.stderr!.on('data', read);
      child.once('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`devserver exited with ${code}:\n${out}`));
      });
    });
    // The worker may end while the server runs: nothing of it holds the worker open.
    child.unref();
    for (const stream of [child.stdin, child.stdout, child.stderr])
      (stream as unknown as { unref?: () => void } | null)?.unref?.();
    return new Devserver(url, child);
  }

  private get running(): boolean {
    return this.child.exitCode === null && this.child.signalCode === null;
  }

  async control<T = Record<string, unknown>>(method: string, path: string, body?: unknown) {
    const res = await withStaleSocketRetry(() =>
      fetch(`${this.url}/__test${path}`, {
        method,
        headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      }),
    );
    const json = await res.json();
    if (!res.ok) throw new Error(`control ${path}: ${res.status} ${JSON.stringify(json)}`);
    return json as T;
  }

  reset() {
    return this.control('POST', '/reset');
  }

  seed(body: Record<string, unknown> = {}) {
    return this.control<Seeded>('POST', '/seed', {
      school: { email: 'admin@school.test', password: 'adminpass', name: 'Hill Top School' },
      ...body,
    });
  }

  async requests(operation: string) {
    const { requests } = await this.control<{
      requests: { operation: string | null; variables: unknown; headers: Record<string, string> }[];
    }>('GET', `/requests?operation=${encodeURIComponent(operation)}`);
    return requests;
  }

  /** The Socket.IO events the server received, oldest first. */
  async socketEvents() {
    const { requests } = await this.control<{
      requests: { operation: string; variables: unknown }[];
    }>('GET', '/requests?channel=socket');
    return requests.map((r) => [r.operation, r.variables] as const);
  }
}
