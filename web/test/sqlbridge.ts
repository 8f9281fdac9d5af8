// The host bridge for web tests: spawns build/sqlbridge (the application's real SQL plugin
// over JSON lines) with temporary XDG folders and installs it as `__TVH_HOST__` on globalThis,
// the object the page finds in the application window. `plugin:sql|…` calls reach SQLite;
// `plugin:event|…` listeners are kept in this process (tests fire events with `emit`); any
// other command answers "Command <cmd> not found" unless the test registers a handler for it.

import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

import type { HostBridge, HostEvent, InvokeArgs, InvokeOptions } from '../src/platform/host';

export const APP_IDENTIFIER = 'velmora.tarvenhall.admin';

/** The page's view of the host (`HostBridge` of the platform layer), with typed answers. */
export interface TvhHost extends HostBridge {
  invoke<T = unknown>(cmd: string, args?: InvokeArgs, options?: InvokeOptions): Promise<T>;
  listen(event: string, handler: (event: HostEvent) => void): Promise<number>;
  unlisten(event: string, id: number): Promise<void>;
}

/** Answers a command in-process instead of the bridge; a thrown error or rejection becomes
 *  the call's error text, as in the window. */
export type CommandHandler = (args: InvokeArgs, options?: InvokeOptions) => unknown;

export interface SqlBridge {
  readonly host: TvhHost;
  /** The bridge process, while it runs. */
  readonly pid: number | undefined;
  /** Temporary root holding the XDG folders; removed by `stop` unless `keep` was set. */
  readonly root: string;
  /** The application configuration directory, where "<name>.db" files live. */
  readonly configDir: string;
  readonly dataDir: string;
  /** Answers `cmd` in this process from now on (dialogs, backups and so on in screen tests). */
  handle(cmd: string, handler: CommandHandler): void;
  /** Delivers an event to every listener of `event`, as the host's emit does. */
  emit(event: string, payload: unknown): void;
  /** Ends the input: the bridge answers every call already sent, closes its databases and
   *  exits. Uninstalls `__TVH_HOST__` if this bridge installed it. */
  stop(): Promise<void>;
  /** Kills the bridge at once, as a killed window's host dies: nothing sent is answered, open
   *  databases are left as the kill found them, and the folders are kept for a new bridge. */
  kill(): Promise<void>;
}

export interface StartOptions {
  /** Path of the sqlbridge executable; default $SQLBRIDGE or <repo>/build/sqlbridge. */
  binary?: string;
  /** Reuse an existing root (for example to reopen files after a stop); default a new one. */
  root?: string;
  keep?: boolean;
  /** Install the host as `globalThis.__TVH_HOST__` until `stop`. */
  install?: boolean;
}

declare global {
  var __TVH_HOST__: TvhHost | undefined;
}

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

function defaultBinary(): string {
  return process.env.SQLBRIDGE ?? path.join(repoRoot, 'build', 'sqlbridge');
}

type Pending = { resolve: (value: unknown) => void; reject: (error: string) => void };
type Answer = { id: unknown; ok: boolean; result?: unknown; error?: string };

function errorText(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e instanceof Error) return e.message;
  return String(e);
}

export async function startSqlBridge(options: StartOptions = {}): Promise<SqlBridge> {
  const root = options.root ?? (await mkdtemp(path.join(tmpdir(), 'tvh-sqlbridge-')));
  const configHome = path.join(root, 'config');
  const dataHome = path.join(root, 'data');
  const child: ChildProcessWithoutNullStreams = spawn(options.binary ?? defaultBinary(), [], {
    env: { ...process.env, XDG_CONFIG_HOME: configHome, XDG_DATA_HOME: dataHome },
    stdio: ['pipe', 'pipe', 'pipe'],
  });

  const pending = new Map<number, Pending>();
  const handlers = new Map<string, CommandHandler>();
  const listeners = new Map<number, { event: string; handler: (event: HostEvent) => void }>();
  let nextId = 1;
  let stderr = '';
  let exitText: string | null = null;

  const failAll = (text: string) => {
    for (const p of pending.values()) p.reject(text);
    pending.clear();
  };
  const exited = new Promise<void>((resolve) => {
    child.on('error', (e) => {
      exitText = `sqlbridge could not run: ${e.message}`;
      failAll(exitText);
      resolve();
    });
    child.on('close', (code, signal) => {
      exitText = `sqlbridge exited (${signal ?? code})${stderr ? `: ${stderr.trim()}` : ''}`;
      failAll(exitText);
      resolve();
    });
  });
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (chunk: string) => {
    stderr += chunk;
  });
  createInterface({ input: child.stdout }).on('line', (line) => {
    const answer = JSON.parse(line) as Answer;
    const call = typeof answer.id === 'number' ? pending.get(answer.id) : undefined;
    if (!call) return;
    pending.delete(answer.id as number);
    if (answer.ok) call.resolve(answer.result ?? null);
    else call.reject(answer.error ?? 'unknown error');
  });

  const send = (cmd: string, args: InvokeArgs): Promise<unknown> => {
    if (exitText !== null) return Promise.reject(exitText);
    const id = nextId++;
    return new Promise((resolve, reject) => {
      pending.set(id, { resolve, reject });
      child.stdin.write(JSON.stringify({ id, cmd, args }) + '\n');
    });
  };

  const host: TvhHost = {
    async invoke<T>(cmd: string, args: InvokeArgs = {}, opts?: InvokeOptions) {
      const own = handlers.get(cmd);
      if (own) {
        try {
          return (await own(args, opts)) as T;
        } catch (e) {
          throw errorText(e);
        }
      }
      if (cmd === 'plugin:event|listen' || cmd === 'plugin:event|unlisten') return null as T;
      return (await send(cmd, args)) as T;
    },
    async listen(event, handler) {
      const id = nextId++;
      listeners.set(id, { event, handler });
      return id;
    },
    async unlisten(_event, id) {
      listeners.delete(id);
    },
  };

  const bridge: SqlBridge = {
    host,
    pid: child.pid,
    root,
    configDir: path.join(configHome, APP_IDENTIFIER),
    dataDir: path.join(dataHome, APP_IDENTIFIER),
    handle(cmd, handler) {
      handlers.set(cmd, handler);
    },
    emit(event, payload) {
      for (const [id, l] of listeners) if (l.event === event) l.handler({ event, id, payload });
    },
    async stop() {
      if (globalThis.__TVH_HOST__ === host) globalThis.__TVH_HOST__ = undefined;
      child.stdin.end();
      await exited;
      if (!options.keep) await rm(root, { recursive: true, force: true });
    },
    async kill() {
      if (globalThis.__TVH_HOST__ === host) globalThis.__TVH_HOST__ = undefined;
      child.kill('SIGKILL');
      await exited;
    },
  };
  if (options.install) globalThis.__TVH_HOST__ = host;
  return bridge;
}

/** Starts a bridge and installs its host as `globalThis.__TVH_HOST__` until `stop`. */
export async function installSqlBridge(options: StartOptions = {}): Promise<SqlBridge> {
  return startSqlBridge({ ...options, install: true });
}
