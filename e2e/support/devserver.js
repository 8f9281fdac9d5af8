// The local school server for end-to-end tests: the default port the application build points
// at, with the test-control API. Tests run it inside a private network namespace.
import { spawn } from 'node:child_process';
import { resolve } from 'node:path';

const ROOT = resolve(import.meta.dirname, '..', '..');
export const DEVSERVER_URL = 'http://127.0.0.1:4100';

export async function startDevserver() {
  const child = spawn(
    resolve(ROOT, 'node_modules/.bin/tsx'),
    ['devserver/src/main.ts', '--port', '4100', '--test-control'],
    { cwd: ROOT, stdio: ['ignore', 'pipe', 'pipe'] },
  );
  await new Promise((resolveStart, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`devserver did not start:\n${out}`)), 30_000);
    const read = (chunk) => {
      out += String(chunk);
      if (/listening on http:\/\/127\.0\.0\.1:4100/.test(out)) {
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
  return {
    async control(method, path, body) {
      const res = await fetch(`${DEVSERVER_URL}/__test${path}`, {
        method,
        headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const json = await res.json();
      if (!res.ok) throw new Error(`control ${path}: ${res.status} ${JSON.stringify(json)}`);
      return json;
    },
    async requests(operation) {
      const { requests } = await this.control(
        'GET',
        `/requests?operation=${encodeURIComponent(operation)}`,
      );
      return requests;
    },
    async stop() {
      if (child.exitCode !== null) return;
      const exited = new Promise((r) => child.once('exit', r));
      child.kill('SIGTERM');
      await exited;
    },
  };
}
