import { spawn, type ChildProcess } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { withStaleSocketRetry } from './nodeFetchGlobals';

// From the file's own path: under jsdom `URL` is the page's, which Node's helpers refuse.
const ROOT = `${resolve(dirname(fileURLToPath(import.meta.url)), '../../..')}/`;

export interface Seeded {
  school: { id: string; token: string; joinCode: string };
  teachers: { id: string; token: string; email: string }[];
  staff: { id: string; token: string; email: string }[];
  records: Record<string, string[]>;
}

// The local school server in its own process, on a free loopback port, with the test-control
// API. One per test file; `reset` between tests.
export class Devserver {
  private constructor(
    readonly url: string,
    private readonly child: ChildProcess,
  ) {}

  static async start(): Promise<Devserver> {
    const child = spawn(
      `${ROOT}node_modules/.bin/tsx`,
      ['devserver/src/main.ts', '--port', '0', '--test-control'],
      // Its own process group, so a stop reaches the server under the tsx launcher too.
      { cwd: ROOT, stdio: ['ignore', 'pipe', 'pipe'], detached: true },
    );
    const url = await new Promise<string>((resolve, reject) => {
      let out = '';
      const timer = setTimeout(() => reject(new Error(`devserver did not start:\n${out}`)), 30_000);
      const read = (chunk: Buffer) => {
        out += chunk.toString();
        const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
        if (m) {
          clearTimeout(timer);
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
    return new Devserver(url, child);
  }

  async stop(): Promise<void> {
    if (this.child.exitCode !== null) return;
    const exited = new Promise((resolve) => this.child.once('exit', resolve));
    this.signal('SIGTERM');
    // The server exits by itself within seconds; a process that does not is killed rather
    // than left to time the test file out.
    const kill = setTimeout(() => this.signal('SIGKILL'), 10_000);
    await exited;
    clearTimeout(kill);
  }

  private signal(signal: NodeJS.Signals) {
    try {
      process.kill(-this.child.pid!, signal);
    } catch {
      // the group is already gone
    }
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
