// A school at 8 a.m.: N computers of one large school on the real sync protocol against one
// school server, against the same work with the server idle.
//
// The server holds three schools: a large one (STUDENTS students in CLASSES×SECTIONS sections,
// TEACHERS teachers, DAYS days of attendance each) and two small ones. Each simulated computer
// signs in (full-cost password hashing), listens to its school's store notices, pulls its
// stores whole, then pushes a few attendance marks every couple of seconds (now and then
// resending the last push, as a computer that lost the answer does), and pulls each store a
// notice names, as the sync engine does. Meanwhile the small school's administrator asks one
// plain question over and over.
//
// The computers were in step last night: each resumes from the school's cursors of then, so
// its first pulls at 8 a.m. bring what changed since (nothing, at first).
//
// First the server idle: one teacher's computer alone, and the small school's question alone.
// Then the floor of the sign-ins: as many password checks as computers, at once, on the server's
// pool of password workers. Then the load. Prints the sign-ins' p99 against that floor, pulls
// and pushes per second with their p99 against the idle run, the notices each computer got,
// requests that timed out, and the small school's question against its idle time. At the end every accepted mark must be stored exactly once.
//
//   bench/run-load.sh                      100 computers (80 teachers, 20 administrators)
//   BENCH_SMOKE=1 bench/run-load.sh        3 computers of a small school, a few seconds
//   BENCH_LOAD_SERVER_ROOT=<checkout>      run another checkout's server (a before/after run)
import { spawn, type ChildProcess } from 'node:child_process';
import { createWriteStream, mkdtempSync, rmSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { performance } from 'node:perf_hooks';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { print } from 'graphql';
import WebSocket from 'ws';
import { ADMIN_LOGIN, TEACHER_LOGIN } from '../web/src/sync/operations/accountDocuments';
import { operationDocument } from '../web/src/sync/operations/library';
import {
  ADMIN_STORE_OPERATIONS,
  STORE_NOTICE,
  TEACHER_STORE_OPERATIONS,
  type StoreOperations,
} from '@tvh/common/stores/storeOperations';
import { goalLine } from './goal.mjs';
import { passwordChecksAtOnce } from './passwordFloor';

const SMOKE = process.env.BENCH_SMOKE === '1';
const num = (name: string, full: number, smoke: number) =>
  Number(process.env[name] ?? (SMOKE ? smoke : full));

const TEACHERS = num('BENCH_LOAD_TEACHERS', 80, 2);
const ADMINS = num('BENCH_LOAD_ADMINS', 20, 1);
const STUDENTS = num('BENCH_LOAD_STUDENTS', 2_000, 60);
const DAYS = num('BENCH_LOAD_DAYS', 60, 5);
const SECONDS = num('BENCH_LOAD_SECONDS', 60, 3);
const IDLE_SECONDS = num('BENCH_LOAD_IDLE_SECONDS', 10, 1);
/** Marks per push, and the pause between one computer's pushes (jittered ±50 %). */
const MARKS = 5;
const PUSH_EVERY_MS = 2_000;
/** A request unanswered this long counts as timed out, as the engine gives up on it. */
const TIMEOUT_MS = 10_000;
/**
 * A sign-in is waited for longer: given up, its password check would still run on the server
 * and count against the account's attempts while the next one is made. So are the setup's and
 * the final check's reads.
 */
const SIGN_IN_TIMEOUT_MS = 60_000;
const PAGE = 50;
const CLASSES = 6;
const SECTIONS = 4;
const P99_GOAL_MS = 500;
/**
 * Every computer signing in at once, each a full-cost password check: the cores must do that
 * hashing whatever the server does, so the sign-ins are bounded against the same checks run at
 * once on the server's pool of password workers (the floor), not against a time.
 */
const SIGN_IN_FLOOR_BOUND = 1.5;

/** The stores each computer pulls: the ones a teacher's reach decides, and a few plain ones. */
const PULLED = ['classes', 'class_sections', 'teachers', 'students', 'attendance'];

const ROOT = resolve(import.meta.dirname, '..');
const SERVER_ROOT = resolve(process.env.BENCH_LOAD_SERVER_ROOT ?? ROOT);

const hex = (n: number) => n.toString(16).padStart(24, '0');
const dayIso = (n: number) => new Date(Date.UTC(2026, 0, 5) + n * 86_400_000).toISOString();

// ---------------------------------------------------------------------------------- the server

interface Server {
  url: string;
  child: ChildProcess;
  /** The folder of its data file, removed when the run ends. */
  dataDir: string;
}

async function startServer(): Promise<Server> {
  const { devserverCommand } = (await import(
    pathToFileURL(`${SERVER_ROOT}/devserver/bundle.mjs`).href
  )) as { devserverCommand: (args: string[]) => Promise<{ command: string; args: string[] }> };
  // A data file, as a school runs its server (make run): an in-memory database keeps every
  // page of the school in SQLite's page cache, whose bookkeeping at each commit then grows
  // with the whole database, which no school's server has to carry.
  const dataDir = mkdtempSync(join(tmpdir(), 'tvh-load-'));
  // Full-cost password hashing: signing in is part of a school's morning.
  const { command, args } = await devserverCommand([
    '--port',
    '0',
    '--data',
    join(dataDir, 'school.sqlite'),
    '--test-control',
    '--stop-on-stdin-end',
  ]);
  // BENCH_LOAD_PROFILE=<dir>: the server writes a CPU profile there when it stops.
  const profile = process.env.BENCH_LOAD_PROFILE;
  const flags = profile ? ['--cpu-prof', `--cpu-prof-dir=${resolve(profile)}`] : [];
  const child = spawn(command, [...flags, ...args], {
    cwd: SERVER_ROOT,
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  const url = await new Promise<string>((done, fail) => {
    let out = '';
    const read = (chunk: Buffer) => {
      out += chunk.toString();
      const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (!m) return;
      child.stdout!.off('data', read).resume();
      child.stderr!.off('data', read).resume();
      // BENCH_LOAD_SERVER_LOG=<file>: what the server says once started goes there.
      const log = process.env.BENCH_LOAD_SERVER_LOG;
      if (log) {
        const file = createWriteStream(log);
        child.stdout!.pipe(file);
        child.stderr!.pipe(file);
      }
      done(m[1]);
    };
    child.stdout!.on('data', read);
    child.stderr!.on('data', read);
    child.once('exit', (code) => fail(new Error(`the server exited with ${code}:\n${out}`)));
  });
  return { url, child, dataDir };
}

async function control(server: Server, path: string, body: unknown) {
  const res = await fetch(`${server.url}/__test${path}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(body),
  });
  const json = (await res.json()) as Record<string, unknown>;
  if (!res.ok) throw new Error(`control ${path}: ${res.status} ${JSON.stringify(json)}`);
  return json;
}

// ---------------------------------------------------------------------------------- the schools

interface Account {
  id: string;
  email: string;
  password: string;
  role: 'admin' | 'teacher';
  /** The students whose attendance this computer marks. */
  students: string[];
  /** The section each of those students sits in. */
  sectionOf: Map<string, string>;
}

interface School {
  id: string;
  admin: Account;
  teachers: Account[];
  students: number;
  marks: number;
}

/**
 * A school of `students` students in CLASSES classes of SECTIONS sections, or more: a section
 * for every teacher. Each teacher is the class teacher of one section, whose register it takes
 * (only its class teacher may), and teaches one subject in two more.
 */
async function seedSchool(
  server: Server,
  n: number,
  teachers: number,
  days: number,
  base: number,
): Promise<School> {
  const email = `admin${base}@load.test`;
  const seeded = (await control(server, '/seed', {
    school: { email, password: 'adminpass', name: `School ${base}` },
  })) as { school: { id: string } };
  const schoolId = seeded.school.id;
  const classes = Array.from({ length: CLASSES }, (_, c) => ({
    id: hex(base + c),
    name: `JSS ${c + 1}`,
    classNum: c + 1,
  }));
  const perClass = Math.max(SECTIONS, Math.ceil(teachers / CLASSES));
  const sections = classes.flatMap((cls, c) =>
    Array.from({ length: perClass }, (_, s) => ({
      id: hex(base + 0x100 + c * perClass + s),
      class: cls.id,
      section: String.fromCharCode(65 + s),
    })),
  );
  const students = Array.from({ length: n }, (_, i) => ({
    id: hex(base + 0x10000 + i),
    firstName: `First${i}`,
    lastName: `Last${i}`,
    studentId: `S-${base}-${i}`,
    class: sections[i % sections.length].id,
  }));
  const subject = { id: hex(base + 0x900), name: 'Mathematics' };
  await control(server, '/seed', {
    schoolId,
    records: { classes, class_sections: sections, subjects: [subject], students },
  });
  const accounts: Account[] = [];
  const sectionStudents = (section: string) => students.filter((s) => s.class === section);
  const teacherRows = Array.from({ length: teachers }, (_, t) => {
    const own = sections[t % sections.length].id;
    const taught = [
      sections[(t + 7) % sections.length].id,
      sections[(t + 13) % sections.length].id,
    ];
    return {
      id: hex(base + 0x1000 + t),
      email: `teacher${t}.${base}@load.test`,
      password: 'teachpass',
      firstName: `Teacher${t}`,
      lastName: `Load${t}`,
      ...(t < sections.length ? { classSectionId: own } : {}),
      subjects: [{ subject: subject.id, classes: taught }],
    };
  });
  // Accounts in small slices: each password is hashed at full cost.
  for (let from = 0; from < teacherRows.length; from += 10)
    await control(server, '/seed', {
      schoolId,
      teachers: teacherRows.slice(from, from + 10),
    });
  for (const t of teacherRows) {
    const mine = t.classSectionId ? sectionStudents(t.classSectionId) : [];
    accounts.push({
      id: t.id,
      email: t.email,
      password: t.password,
      role: 'teacher',
      students: mine.map((s) => s.id),
      sectionOf: new Map(mine.map((s) => [s.id, s.class])),
    });
  }
  // A term of attendance, in slices, so no request body grows large.
  let marks = 0;
  const rows: Record<string, unknown>[] = [];
  const flush = async () => {
    if (!rows.length) return;
    await control(server, '/seed', { schoolId, records: { attendance: rows.splice(0) } });
  };
  for (let d = 0; d < days; d++)
    for (const s of students) {
      rows.push({ student: s.id, class: s.class, date: dayIso(d), status: 'PRESENT' });
      marks += 1;
      if (rows.length >= 5_000) await flush();
    }
  await flush();
  return {
    id: schoolId,
    admin: {
      id: schoolId,
      email,
      password: 'adminpass',
      role: 'admin',
      students: students.map((s) => s.id),
      sectionOf: new Map(students.map((s) => [s.id, s.class])),
    },
    teachers: accounts,
    students: n,
    marks,
  };
}

// ---------------------------------------------------------------------------------- measuring

class Timings {
  readonly ms: number[] = [];
  timeouts = 0;
  failures = 0;
  add(ms: number) {
    this.ms.push(ms);
  }
  quantile(q: number): number {
    if (!this.ms.length) return NaN;
    const sorted = [...this.ms].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  }
}

interface Meter {
  pulls: Timings;
  pushes: Timings;
  signIns: Timings;
  notices: number;
}

const newMeter = (): Meter => ({
  pulls: new Timings(),
  pushes: new Timings(),
  signIns: new Timings(),
  notices: 0,
});

class TimedOut extends Error {}

/** A computer whose request timed out asks again (the timeout is counted where it happened). */
async function tryAgainAfterTimeouts(work: () => Promise<void>): Promise<void> {
  for (let tries = 1; ; tries++) {
    try {
      return await work();
    } catch (err) {
      if (!(err instanceof TimedOut) || tries >= 5) throw err;
    }
  }
}

/** One GraphQL request, timed into `into`; a request past TIMEOUT_MS counts as timed out. */
async function gql(
  server: Server,
  query: string,
  variables: Record<string, unknown>,
  token: string | null,
  into: Timings,
  timeoutMs = TIMEOUT_MS,
): Promise<Record<string, unknown>> {
  const started = performance.now();
  let res: Response;
  let json: { data?: Record<string, unknown>; errors?: { message: string }[] };
  try {
    res = await fetch(`${server.url}/graphql`, {
      method: 'POST',
      headers: {
        'content-type': 'application/json',
        ...(token ? { authorization: `Bearer ${token}` } : {}),
      },
      body: JSON.stringify({ query, variables }),
      signal: AbortSignal.timeout(timeoutMs),
    });
    json = (await res.json()) as typeof json;
  } catch (err) {
    if (err instanceof Error && (err.name === 'TimeoutError' || err.name === 'AbortError')) {
      into.timeouts += 1;
      throw new TimedOut();
    }
    into.failures += 1;
    throw err;
  }
  into.add(performance.now() - started);
  if (json.errors?.length) {
    into.failures += 1;
    throw new Error(json.errors[0].message);
  }
  return json.data ?? {};
}

// ---------------------------------------------------------------------------------- a computer

const LOGIN_DOC = { admin: print(ADMIN_LOGIN), teacher: print(TEACHER_LOGIN) };
const LOGIN_FIELD = { admin: 'login', teacher: 'teacherLogin' };
const NOTICE_DOC = print(operationDocument(STORE_NOTICE.operation));
const rowsOf = (role: 'admin' | 'teacher') =>
  (role === 'admin' ? ADMIN_STORE_OPERATIONS : TEACHER_STORE_OPERATIONS).filter((r) =>
    PULLED.includes(r.store),
  );
const docs = new Map<string, string>();
const docOf = (name: string) => {
  let text = docs.get(name);
  if (!text) docs.set(name, (text = print(operationDocument(name))));
  return text;
};

interface Pushed {
  changeId: string;
  tempId: string;
  student: string;
  date: string;
}

/**
 * The server counts password checks under way against an account's limit of failed attempts,
 * so more than a few sign-ins to one account at once lock it; the administrators' computers,
 * which share the school's account, take turns a few at a time.
 */
const SAME_ACCOUNT_AT_ONCE = 4;
const signingIn = new Map<string, { now: number; waiting: (() => void)[] }>();

async function signInTurn(email: string): Promise<void> {
  let turn = signingIn.get(email);
  if (!turn) signingIn.set(email, (turn = { now: 0, waiting: [] }));
  // A computer that waits is handed the turn of the one that finishes.
  if (turn.now >= SAME_ACCOUNT_AT_ONCE) await new Promise<void>((go) => turn.waiting.push(go));
  else turn.now += 1;
}

function signInDone(email: string): void {
  const turn = signingIn.get(email)!;
  const next = turn.waiting.shift();
  if (next) next();
  else turn.now -= 1;
}

/** One school computer: signs in, listens, pulls what it keeps, and marks attendance. */
class Computer {
  private token = '';
  private readonly cursors = new Map<string, string | null>();
  private readonly pulling = new Map<string, Promise<void>>();
  private readonly again = new Set<string>();
  private socket: WebSocket | null = null;
  private closed = false;
  private pushes = 0;
  private lastPush: Pushed[] = [];
  private readonly unanswered: Pushed[][] = [];
  /** Every mark the server accepted: "student|date" → the id it was stored under. */
  readonly accepted = new Map<string, string>();
  private readonly rows: readonly StoreOperations[];

  constructor(
    private readonly server: Server,
    private readonly school: School,
    private readonly account: Account,
    private readonly index: number,
    private readonly meter: Meter,
    lastNight: ReadonlyMap<string, string> = new Map(),
  ) {
    this.rows = rowsOf(account.role);
    for (const [store, cursor] of lastNight) this.cursors.set(store, cursor);
  }

  get session(): string {
    return this.token;
  }

  private get auth() {
    return { id: this.account.id, type: this.account.role };
  }

  async signIn(): Promise<void> {
    await signInTurn(this.account.email);
    try {
      await this.signInNow();
    } finally {
      signInDone(this.account.email);
    }
  }

  private async signInNow(): Promise<void> {
    const data = await gql(
      this.server,
      LOGIN_DOC[this.account.role],
      { email: this.account.email, password: this.account.password },
      null,
      this.meter.signIns,
      SIGN_IN_TIMEOUT_MS,
    );
    this.token = (data[LOGIN_FIELD[this.account.role]] as { token: string }).token;
  }

  /** Listens to the school's store notices; resolves once the server has taken the request. */
  async listen(): Promise<void> {
    const ws = new WebSocket(
      `${this.server.url.replace(/^http/, 'ws')}/graphql`,
      'graphql-transport-ws',
      {
        headers: { origin: 'tvh://localhost' },
      },
    );
    this.socket = ws;
    await new Promise<void>((done, fail) => {
      ws.once('open', () => done());
      ws.once('error', fail);
    });
    const ready = new Promise<void>((done) => {
      ws.on('message', (raw) => {
        const message = JSON.parse(String(raw)) as {
          type: string;
          payload?: { data?: { storesChanged?: { stores?: string[] } } };
        };
        if (message.type === 'pong') done();
        if (message.type !== 'next') return;
        this.meter.notices += 1;
        if (this.closed) return;
        for (const store of message.payload?.data?.storesChanged?.stores ?? [])
          if (this.rows.some((r) => r.store === store)) void this.pull(store).catch(() => {});
      });
    });
    ws.send(
      JSON.stringify({
        type: 'connection_init',
        payload: { authorization: `Bearer ${this.token}` },
      }),
    );
    ws.send(
      JSON.stringify({
        id: 'notices',
        type: 'subscribe',
        payload: { query: NOTICE_DOC, variables: { school: this.school.id } },
      }),
    );
    // The server answers in order: the pong comes after the subscription is in place.
    ws.send(JSON.stringify({ type: 'ping' }));
    await ready;
  }

  /** Pulls a store from its cursor through every page; one pull at a time, then once more. */
  pull(store: string): Promise<void> {
    const running = this.pulling.get(store);
    if (running) {
      this.again.add(store);
      return running;
    }
    const run = (async () => {
      try {
        do {
          this.again.delete(store);
          await this.pullOnce(store);
        } while (this.again.has(store) && !this.closed);
      } finally {
        this.pulling.delete(store);
      }
    })();
    this.pulling.set(store, run);
    return run;
  }

  private async pullOnce(store: string): Promise<void> {
    const row = this.rows.find((r) => r.store === store)!;
    const since = this.cursors.get(store) ?? null;
    let cursor: string | null = null;
    let lastSync = since;
    do {
      const data = await gql(
        this.server,
        docOf(row.pull),
        { input: { storeName: store, since, cursor, limit: PAGE, auth: this.auth } },
        this.token,
        this.meter.pulls,
      );
      const page = data[row.pullField] as {
        hasMore: boolean;
        cursor: string | null;
        lastSync: string;
      };
      lastSync = page.lastSync ?? lastSync;
      cursor = page.hasMore ? page.cursor : null;
    } while (cursor);
    this.cursors.set(store, lastSync);
  }

  /** Where each store the computer keeps ends now (an administrator's full pull, in big pages). */
  async storeEnds(): Promise<Map<string, string>> {
    const ends = new Map<string, string>();
    for (const row of this.rows) {
      let cursor: string | null = null;
      let lastSync = '';
      do {
        const data = await gql(
          this.server,
          docOf(row.pull),
          { input: { storeName: row.store, since: null, cursor, limit: 500, auth: this.auth } },
          this.token,
          new Timings(),
          SIGN_IN_TIMEOUT_MS,
        );
        const page = data[row.pullField] as {
          hasMore: boolean;
          cursor: string | null;
          lastSync: string;
        };
        lastSync = page.lastSync;
        cursor = page.hasMore ? page.cursor : null;
      } while (cursor);
      ends.set(row.store, lastSync);
    }
    return ends;
  }

  async pullEverything(): Promise<void> {
    for (const row of this.rows) await this.pull(row.store);
  }

  /** Marks MARKS of its students on a day no other computer marks; every tenth push resends. */
  async push(): Promise<void> {
    const resend = this.pushes % 10 === 9 && this.lastPush.length > 0;
    const n = this.pushes++;
    const changes = resend
      ? this.lastPush
      : // A push marks each student once: a small section gives fewer marks.
        Array.from({ length: Math.min(MARKS, this.account.students.length) }, (_, k) => {
          const student = this.account.students[(n * MARKS + k) % this.account.students.length];
          // Days past the seeded term, one series per computer, so no two computers mark a
          // student's same day (that would be a conflict, not load).
          const date = dayIso(DAYS + 1 + n * 1_000 + this.index);
          const id = `${this.index}-${n}-${k}`;
          return { changeId: `load-${id}`, tempId: `tmp-${id}`, student, date };
        });
    if (!resend) this.lastPush = changes;
    try {
      await this.send(changes, TIMEOUT_MS);
    } catch (err) {
      // Its answer never came: the computer sends it again later, as the engine does.
      if (err instanceof TimedOut) this.unanswered.push(changes);
      throw err;
    }
  }

  /** Sends again every push whose answer never came; each must answer as if it had. */
  async resendUnanswered(): Promise<void> {
    for (const changes of this.unanswered.splice(0)) await this.send(changes, SIGN_IN_TIMEOUT_MS);
  }

  private async send(changes: Pushed[], timeoutMs: number): Promise<void> {
    const row = this.rows.find((r) => r.store === 'attendance')!;
    const data = await gql(
      this.server,
      docOf(row.push!),
      {
        input: {
          storeName: 'attendance',
          auth: this.auth,
          changes: changes.map((c) => ({
            changeId: c.changeId,
            tempId: c.tempId,
            id: null,
            operation: 'create',
            baseVersion: null,
            data: {
              student: c.student,
              class: this.account.sectionOf.get(c.student),
              date: c.date,
              status: 'PRESENT',
            },
          })),
        },
      },
      this.token,
      this.meter.pushes,
      timeoutMs,
    );
    const result = data[row.pushField!] as {
      success: boolean;
      conflicts: { reason: string | null }[];
      idMappings: { tempId: string; realId: string }[];
    };
    if (!result.success) throw new Error(`a push was refused: ${result.conflicts[0]?.reason}`);
    for (const c of changes) {
      const real = result.idMappings.find((m) => m.tempId === c.tempId)?.realId;
      if (!real) throw new Error('an accepted mark came back without its id');
      const key = `${c.student}|${c.date}`;
      const known = this.accepted.get(key);
      if (known && known !== real) throw new Error(`a resent mark was stored twice (${key})`);
      this.accepted.set(key, real);
    }
  }

  /** Pushes every `everyMs` or so until `until`. */
  async work(until: number, everyMs: number): Promise<void> {
    while (performance.now() < until) {
      const pause = everyMs * (0.5 + Math.random());
      await new Promise((r) =>
        setTimeout(r, Math.min(pause, Math.max(0, until - performance.now()))),
      );
      if (performance.now() >= until) break;
      await this.push().catch((err: unknown) => {
        if (!(err instanceof TimedOut)) throw err;
      });
    }
  }

  /** Stops listening and lets the pulls under way finish. */
  async close(): Promise<void> {
    this.closed = true;
    this.socket?.close();
    await Promise.allSettled([...this.pulling.values()]);
  }
}

/** The small school's administrator asking one plain question, once per `everyMs`. */
async function askRepeatedly(
  server: Server,
  school: School,
  token: string,
  until: number,
  into: Timings,
) {
  const row = ADMIN_STORE_OPERATIONS.find((r) => r.store === 'classes')!;
  while (performance.now() < until) {
    await gql(
      server,
      docOf(row.pull),
      {
        input: {
          storeName: 'classes',
          since: null,
          cursor: null,
          limit: PAGE,
          auth: { id: school.id, type: 'admin' },
        },
      },
      token,
      into,
    ).catch((err: unknown) => {
      if (!(err instanceof TimedOut)) throw err;
    });
    await new Promise((r) => setTimeout(r, 100));
  }
}

// ---------------------------------------------------------------------------------- the run

async function run(
  server: Server,
  school: School,
  accounts: Account[],
  seconds: number,
  meter: Meter,
  first: number,
  lastNight: ReadonlyMap<string, string>,
  pushEveryMs = PUSH_EVERY_MS,
): Promise<Computer[]> {
  const computers = accounts.map(
    (a, i) => new Computer(server, school, a, first + i, meter, lastNight),
  );
  // Everyone arrives at once: sign in, listen, pull everything, then mark the registers.
  await Promise.all(
    computers.map(async (c) => {
      await tryAgainAfterTimeouts(() => c.signIn());
      await c.listen();
      await tryAgainAfterTimeouts(() => c.pullEverything());
    }),
  );
  const until = performance.now() + seconds * 1000;
  await Promise.all(computers.map((c) => c.work(until, pushEveryMs)));
  return computers;
}

const ms = (v: number) => (Number.isNaN(v) ? 'none' : `${v.toFixed(0)} ms`);
const perSecond = (n: number, seconds: number) => `${(n / seconds).toFixed(1)}/s`;

async function storedMarks(server: Server, school: School, token: string): Promise<number> {
  const row = ADMIN_STORE_OPERATIONS.find((r) => r.store === 'attendance')!;
  let cursor: string | null = null;
  let count = 0;
  const into = new Timings();
  do {
    const data = await gql(
      server,
      docOf(row.pull),
      {
        input: {
          storeName: 'attendance',
          since: null,
          cursor,
          limit: 500,
          auth: { id: school.id, type: 'admin' },
        },
      },
      token,
      into,
      // Checking, not measuring: the server may still be answering the run's last requests.
      SIGN_IN_TIMEOUT_MS,
    );
    const page = data[row.pullField] as {
      hasMore: boolean;
      cursor: string | null;
      items: unknown[];
    };
    count += page.items.length;
    cursor = page.hasMore ? page.cursor : null;
  } while (cursor);
  return count;
}

async function main() {
  const server = await startServer();
  try {
    console.log(
      `[bench] seeding a school of ${STUDENTS.toLocaleString('en-GB')} students, ${TEACHERS} teachers ` +
        `and ${(STUDENTS * DAYS).toLocaleString('en-GB')} attendance marks, and two small schools` +
        (SERVER_ROOT === ROOT ? '' : ` (server from ${SERVER_ROOT})`),
    );
    const seedStart = performance.now();
    const large = await seedSchool(server, STUDENTS, TEACHERS, DAYS, 0x100000);
    const small = await seedSchool(server, Math.min(100, STUDENTS), 3, 5, 0x200000);
    await seedSchool(server, Math.min(100, STUDENTS), 3, 5, 0x300000);
    console.log(`[bench] seeded in ${((performance.now() - seedStart) / 1000).toFixed(1)} s`);

    const smallAdmin = new Computer(server, small, small.admin, 9_999, newMeter());
    await smallAdmin.signIn();
    const smallToken = smallAdmin.session;
    const largeAdmin = new Computer(server, large, large.admin, 9_998, newMeter());
    await largeAdmin.signIn();
    const lastNight = await largeAdmin.storeEnds();

    // Idle: one teacher's computer alone, then the small school's question alone.
    const idle = newMeter();
    // Alone, it pushes ten times as often, for as many answers to compare as a short run gives.
    const alone = await run(
      server,
      large,
      [large.teachers[0]],
      IDLE_SECONDS,
      idle,
      0,
      lastNight,
      PUSH_EVERY_MS / 10,
    );
    await Promise.all(alone.map((c) => c.close()));
    const idleQuestion = new Timings();
    await askRepeatedly(
      server,
      small,
      smallToken,
      performance.now() + IDLE_SECONDS * 1000,
      idleQuestion,
    );

    const accounts = [
      ...large.teachers.slice(0, TEACHERS),
      ...Array.from({ length: ADMINS }, () => large.admin),
    ];
    // The floor of their sign-ins, taken beside the same server idle.
    const floor = await passwordChecksAtOnce(SERVER_ROOT, accounts.length);

    // The morning: every teacher and the administrators at once, the small school asking along.
    const load = newMeter();
    const loadQuestion = new Timings();
    const started = performance.now();
    const asking = { stop: false };
    const question = (async () => {
      while (!asking.stop)
        await askRepeatedly(server, small, smallToken, performance.now() + 1_000, loadQuestion);
    })();
    const computers = await run(server, large, accounts, SECONDS, load, 1, lastNight);
    asking.stop = true;
    await question;
    const wall = (performance.now() - started) / 1000;
    await Promise.all(computers.map((c) => c.close()));

    const n = accounts.length;
    console.log(
      `[bench] idle, one computer for ${IDLE_SECONDS} s: ${idle.pulls.ms.length} pulls (p99 ${ms(idle.pulls.quantile(0.99))}), ` +
        `${idle.pushes.ms.length} pushes (p99 ${ms(idle.pushes.quantile(0.99))}); the small school's question p50 ` +
        `${ms(idleQuestion.quantile(0.5))}, p99 ${ms(idleQuestion.quantile(0.99))}`,
    );
    console.log(
      `[bench] ${n} computers (${Math.min(TEACHERS, large.teachers.length)} teachers, ${ADMINS} administrators) for ${wall.toFixed(0)} s: ` +
        `sign-in p99 ${ms(load.signIns.quantile(0.99))}; ` +
        `${perSecond(load.pulls.ms.length, wall)} pulls (p50 ${ms(load.pulls.quantile(0.5))}, p99 ${ms(load.pulls.quantile(0.99))}), ` +
        `${perSecond(load.pushes.ms.length, wall)} pushes (p50 ${ms(load.pushes.quantile(0.5))}, p99 ${ms(load.pushes.quantile(0.99))}); ` +
        `${(load.notices / n / wall).toFixed(2)} notices per computer per second; ` +
        `timeouts: ${load.pulls.timeouts} pulls, ${load.pushes.timeouts} pushes, ${load.signIns.timeouts} sign-ins; ` +
        `failures: ${load.pulls.failures + load.pushes.failures + load.signIns.failures}`,
    );
    console.log(
      `[bench] the small school's question under load: p50 ${ms(loadQuestion.quantile(0.5))}, ` +
        `p99 ${ms(loadQuestion.quantile(0.99))} (${loadQuestion.timeouts} timeouts)`,
    );
    const where = 'Node';
    const pullP99 = load.pulls.quantile(0.99);
    const pushP99 = load.pushes.quantile(0.99);
    console.log(
      goalLine(
        `pull p99 of ${n} computers of one school / ${P99_GOAL_MS} ms`,
        where,
        pullP99 / P99_GOAL_MS,
        1,
        `${ms(pullP99)} under load (${perSecond(load.pulls.ms.length, wall)}), ${ms(idle.pulls.quantile(0.99))} idle`,
      ),
    );
    console.log(
      goalLine(
        `push p99 of ${n} computers of one school / ${P99_GOAL_MS} ms`,
        where,
        pushP99 / P99_GOAL_MS,
        1,
        `${ms(pushP99)} under load (${perSecond(load.pushes.ms.length, wall)}), ${ms(idle.pushes.quantile(0.99))} idle`,
      ),
    );
    const signInP99 = load.signIns.quantile(0.99);
    console.log(
      goalLine(
        `sign-in p99 of ${n} computers signing in at once / their password checks alone`,
        where,
        signInP99 / floor.ms,
        SIGN_IN_FLOOR_BOUND,
        `${ms(signInP99)} for ${load.signIns.ms.length} sign-ins; ${ms(floor.ms)} for ${n} ` +
          `full-cost checks at once on the pool's ${floor.workers} workers (${availableParallelism()} cores)`,
      ),
    );
    const timeouts =
      load.pulls.timeouts + load.pushes.timeouts + load.signIns.timeouts + loadQuestion.timeouts;
    console.log(
      goalLine(
        `timed-out requests of ${n} computers`,
        where,
        timeouts,
        0,
        `${timeouts} of ${load.pulls.ms.length + load.pushes.ms.length + timeouts}`,
      ),
    );
    console.log(
      goalLine(
        "another school's question under load / idle",
        where,
        loadQuestion.quantile(0.5) / idleQuestion.quantile(0.5),
        2,
        `p50 ${ms(loadQuestion.quantile(0.5))} under load, ${ms(idleQuestion.quantile(0.5))} idle`,
      ),
    );
    // Nothing lost or stored twice: every accepted mark is in the administrator's full pull once.
    // The pushes whose answers never came go again, as each computer's engine sends them.
    for (const c of [...alone, ...computers]) await c.resendUnanswered();
    const accepted = new Set<string>();
    for (const c of [...alone, ...computers])
      for (const id of c.accepted.values()) accepted.add(id);
    const stored = await storedMarks(server, large, largeAdmin.session);
    const expected = large.marks + accepted.size;
    if (stored !== expected)
      throw new Error(`the school holds ${stored} marks, expected ${expected} (seeded + accepted)`);
    console.log(
      `[bench] ${accepted.size.toLocaleString('en-GB')} marks accepted, every one stored once`,
    );
  } finally {
    // Its input closing stops it as a stopping test process would (writing its profile).
    const stopped = new Promise((done) => server.child.once('exit', done));
    server.child.stdin!.end();
    const fallback = setTimeout(() => server.child.kill(), 10_000);
    await stopped;
    clearTimeout(fallback);
    rmSync(server.dataDir, { recursive: true, force: true });
  }
}

main().catch((err) => {
  console.error('[bench] failed:', err);
  process.exit(1);
});
