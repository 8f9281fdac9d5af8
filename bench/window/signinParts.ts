// Runs inside the application's own web view (bundled by bench/run-signin.sh): the parts a
// sign-in cannot do without, each measured on its own over the same bridge, Web Crypto and
// server as the sign-in itself. Answers their times in ms; the caller compares the sign-in
// against their sum.
import { print } from 'graphql';
import { utf8 } from '../../web/src/db/crypto/bytes';
import { deriveKek, SALT_LENGTH } from '../../web/src/db/crypto/kek';
import { currentFormStatements } from '../../web/src/db/currentForm';
import { oneTimeMigrations } from '../../web/src/db/migrations';
import { ADMIN_LOGIN } from '../../web/src/sync/operations/accountDocuments';

interface Host {
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
}

interface Account {
  server: string;
  email: string;
  password: string;
  repeats: number;
}

async function time(fn: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await fn();
  return performance.now() - start;
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function repeat(n: number, fn: (i: number) => Promise<unknown>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < n; i++) times.push(await time(() => fn(i)));
  return median(times);
}

async function run(account: Account) {
  const host = (window as unknown as { __TVH_HOST__: Host }).__TVH_HOST__;
  const stamp = Date.now();
  const login = () =>
    fetch(`${account.server}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({
        query: print(ADMIN_LOGIN),
        variables: { email: account.email, password: account.password },
      }),
    }).then(async (res) => {
      const body = (await res.json()) as { errors?: unknown };
      if (!res.ok || body.errors) throw new Error(`login refused: ${JSON.stringify(body)}`);
    });
  const derive = () =>
    deriveKek(
      utf8(account.password),
      'bench-user',
      crypto.getRandomValues(new Uint8Array(SALT_LENGTH)),
      1,
    );
  const statements = (
    await currentFormStatements(
      oneTimeMigrations({ logger: { warn: () => undefined }, sensitiveColumns: {} }),
    )
  ).map((query) => ({ query, values: [] }));
  const files: string[] = [];
  // A new file made in one transaction, through the bridge, with the current schema.
  const create = async (i: number) => {
    const db = `sqlite:bench-signin-${stamp}-${i}.db`;
    files.push(db);
    await host.invoke('plugin:sql|load', { db });
    await host.invoke('plugin:sql|execute_batch', { db, statements, mode: 'tolerant' });
  };
  // An existing file opened and its form checked: one read.
  const reopen = async (i: number) => {
    const db = files[i % files.length];
    await host.invoke('plugin:sql|close', { db });
    await host.invoke('plugin:sql|load', { db });
    await read(db);
  };
  const read = (db: string) =>
    host.invoke('plugin:sql|select', {
      db,
      query: "SELECT key, value FROM _meta WHERE key = 'schema_version'",
      values: [],
    });

  // The same read while a spinner turns, as the loading layer's does through a sign-in: bridge
  // calls are known to slow down while a CSS animation runs, which this line shows apart.
  const whileSpinning = async () => {
    const style = document.createElement('style');
    style.textContent = '@keyframes bench-spin { to { transform: rotate(360deg); } }';
    const spinner = document.createElement('div');
    spinner.style.cssText =
      'position:fixed;top:0;left:0;width:24px;height:24px;border:3px solid #888;border-top-color:transparent;border-radius:50%;animation:bench-spin 0.8s linear infinite';
    document.head.append(style);
    document.body.append(spinner);
    try {
      return await repeat(account.repeats * 3, () => read(files[0]));
    } finally {
      spinner.remove();
      style.remove();
    }
  };

  const figures = {
    login: await repeat(account.repeats, login),
    derive: await repeat(account.repeats, derive),
    create: await repeat(account.repeats, create),
    reopen: await repeat(account.repeats, reopen),
    read: await repeat(account.repeats * 3, () => read(files[0])),
    readSpinning: 0,
  };
  figures.readSpinning = await whileSpinning();
  for (const db of files) await host.invoke('plugin:sql|close', { db });
  return figures;
}

(window as unknown as { __TVH_SIGNIN_PARTS__: typeof run }).__TVH_SIGNIN_PARTS__ = run;
