// The local school server for end-to-end tests: on the port the application is built to talk
// to (4100), with the test-control API. Run end-to-end tests in a private network namespace so
// two runs never meet on that port.
import { spawn } from 'node:child_process';
import { resolve } from 'node:path';
import { devserverCommand } from '../../devserver/bundle.mjs';

const ROOT = resolve(import.meta.dirname, '..', '..');
export const DEVSERVER_PORT = 4100;
export const DEVSERVER_URL = `http://127.0.0.1:${DEVSERVER_PORT}`;

/**
 * Starts the server. Its password hashes are light (its accounts are test fixtures, and a window
 * file signs in many times) unless `fullPasswordHashing` asks for the cost a school's server pays,
 * as a measurement of sign-in does.
 */
export async function startDevserver({ fullPasswordHashing = false } = {}) {
  const { command, args } = await devserverCommand([
    '--port',
    String(DEVSERVER_PORT),
    '--test-control',
    ...(fullPasswordHashing ? [] : ['--light-password-hashing']),
  ]);
  const child = spawn(command, args, { cwd: ROOT, stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  await new Promise((resolveStart, reject) => {
    const timer = setTimeout(() => reject(new Error(`devserver did not start:\n${out}`)), 30_000);
    const read = (chunk) => {
      out += String(chunk);
      if (out.includes(`listening on ${DEVSERVER_URL}`)) {
        clearTimeout(timer);
        resolveStart();
      }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`devserver exited with ${code}:\n${out}`));
    });
  });

  async function control(method, path, body) {
    const res = await fetch(`${DEVSERVER_URL}/__test${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`control ${path}: ${res.status} ${JSON.stringify(json)}`);
    return json;
  }

  return {
    url: DEVSERVER_URL,
    control,
    reset: () => control('POST', '/reset'),
    /** Probes and connections up or down together: the computer on or off the network. */
    async setReachable(up) {
      await control('POST', '/probes', { up });
      await control('POST', '/connections', { up });
    },
    seed: (body = {}) =>
      control('POST', '/seed', {
        school: { email: 'admin@school.test', password: 'adminpass', name: 'Hill Top School' },
        ...body,
      }),
    requests: async (operation) =>
      (await control('GET', operation ? `/requests?operation=${operation}` : '/requests')).requests,
    /** The operations the server answered since `sinceIso`, counted: a failure's context. */
    async operationsSince(sinceIso) {
      const counts = new Map();
      for (const r of (await control('GET', '/requests')).requests) {
        if (r.at < sinceIso) continue;
        const name = r.channel === 'socket' ? `socket:${r.operation}` : String(r.operation);
        counts.set(name, (counts.get(name) ?? 0) + 1);
      }
      return [...counts].map(([name, n]) => (n > 1 ? `${name}×${n}` : name)).join(', ') || 'none';
    },
    async stop() {
      if (child.exitCode !== null) return;
      const exited = new Promise((r) => child.once('exit', r));
      child.kill('SIGTERM');
      await exited;
    },
  };
}
