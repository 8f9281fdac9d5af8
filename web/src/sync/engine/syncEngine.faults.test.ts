// Fault-injection run of the sync engine: two computers of one school edit, create and delete
// records offline across several stores while the school server drops requests and answers,
// cuts pulls short and goes away. When the network settles, both computers and the server must
// hold the same records, nothing the server accepted may be lost, and every change a user made
// must have reached the server, been overtaken by a later change, or be waiting in the failed
// queue with the conflict the server reported.
//
// Then the whole window is killed, page and database host at once, in the middle of a push
// (the server has applied it, the answer has not been read) and in the middle of a pull, and a
// new window opens over the same database files; every change must still reach the server once.
//
// The run is seeded: SYNC_FAULT_SEED=<n> replays a run (the seed is in the test's name and in
// every failure message); SYNC_FAULT_STEPS sets the number of random steps.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { isTempId } from '../../db/queueRules';
import { installSqlBridge, type SqlBridge } from '@test/sqlbridge';
import { loadDatabase, type SqlHandle } from '../../db/connection';
import { Devserver, type Seeded } from '@test/support/devserverProcess';
import { FakeTimers } from '@test/support/fakeTimers';
import { openEngineClient, type EngineClient } from '@test/support/engineHarness';
import type { OperationResult, SyncClient } from './types';

// CI replays one fixed run so that a submission's result does not depend on chance; every
// other run explores a new seed.
const EXPLORED = Number(
  process.env.SYNC_FAULT_SEED ?? (process.env.CI ? 20261213 : Math.floor(Math.random() * 2 ** 31)),
);
/**
 * Runs that once lost a user's change, replayed by every run but one given SYNC_FAULT_SEED:
 * 248601367 sent a create cancelled with its record's delete once the id of a record it
 * referred to arrived; 2047203383 pulled the server's copy of a record whose create had lost its
 * answer, and after the id swap an edit made to that copy went out after a newer edit of the
 * record made here; 498217148 marked a delete the server had refused done once another computer
 * deleted the record; 178077658 lost the answer refusing a delete, which the computer therefore
 * never heard and sent again once the server would take it (the run's own check had counted
 * that refusal as heard); 432382058 took a push answered "success: false" for one refused
 * change as unconfirmed for the changes it listed as synced, which then went out on every
 * pass while the edits behind them waited, and put off for ever a new student whose section
 * the server had refused; 830282080 kept a section the server had deleted for an edit whose
 * answer was lost, and once that edit was answered nothing brought the deletion again.
 */
const REPLAYED = [248601367, 2047203383, 498217148, 178077658, 432382058, 830282080];
const SEEDS = process.env.SYNC_FAULT_SEED
  ? [EXPLORED]
  : [EXPLORED, ...REPLAYED.filter((s) => s !== EXPLORED)];
const STEPS = Number(process.env.SYNC_FAULT_STEPS ?? 300);
const SETTLE_ROUNDS = 25;
/** SYNC_FAULT_TRACE=1 prints what every step did. */
const TRACE = !!process.env.SYNC_FAULT_TRACE;

/** A small, fast, seedable generator: the same seed gives the same run. */
function mulberry32(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const STORES = ['subjects', 'students', 'classes', 'class_sections'] as const;
type Store = (typeof STORES)[number];

/** The fields each store's records are edited in; the first one also orders records for picks. */
const FIELDS: Record<Store, string[]> = {
  subjects: ['name', 'category'],
  students: ['firstName', 'house'],
  classes: ['name', 'category'],
  class_sections: ['section', 'department'],
};

/** A subject's category is one of the school's list: the server refuses any other. */
const SUBJECT_CATEGORIES = ['CORE', 'ELECTIVE', 'EXTRACURRICULAR', 'ALL'];

const PUSH_OPS = ['SyncSubject', 'SyncStudent', 'SyncClass', 'SyncClassSection'];
const PULL_OPS = [
  'GetSubjectChanges',
  'GetStudentChanges',
  'GetClassChanges',
  'GetClassSectionChanges',
];

const ATTENTION = ['CONFLICT', 'REJECTED', 'DELETED'];

type Rec = Record<string, unknown> & { id: string };

interface WireChange {
  changeId: string;
  id: string | null;
  tempId?: string;
  operation: string;
  data?: Record<string, unknown>;
}

interface AcceptedChange {
  order: number;
  by: string;
  store: string;
  changeId: string;
  id: string;
  operation: string;
  data: Record<string, unknown> | null;
}

type Intent =
  | {
      kind: 'edit';
      by: string;
      step: number;
      store: Store;
      id: string;
      field: string;
      value: string;
    }
  | { kind: 'create'; by: string; step: number; store: Store; id: string }
  | { kind: 'delete'; by: string; step: number; store: Store; id: string };

interface Computer {
  name: string;
  client: EngineClient;
  /** The window this client runs in: once it is killed, nothing it started goes on. */
  window: KilledWindow;
  /** Kill the window once the next push's answer (or pull's page) has arrived, unread. */
  killAt: 'push' | 'pull' | null;
  /** Lose the answer of the next push after the server has applied it. */
  loseNextAnswer: boolean;
  offlineUntil: number;
  /** While set, another computer deletes and edits records of this page of a paging pull. */
  peerDuringPull: { store: Store; step: number } | null;
  /** The record another computer deleted while this one's pull was paging. */
  deletedDuringPull: string | null;
}

let server: Devserver;
let bridge: SqlBridge;
let seeded: Seeded;

beforeAll(async () => {
  server = await Devserver.shared();
  bridge = await installSqlBridge();
});
afterAll(async () => {
  await bridge?.stop();
});

const hex = (n: number) => n.toString(16).padStart(24, '0');

/** A window that can be killed: whatever its page waits on then never comes back to it. */
class KilledWindow {
  dead = false;
  private die!: () => void;
  readonly died = new Promise<void>((resolve) => (this.die = resolve));

  kill(): void {
    this.dead = true;
    this.die();
  }

  /** `work`'s answer, unless the window is killed first: a dead page hears nothing more. */
  async run<T>(work: () => Promise<T>): Promise<T> {
    if (this.dead) return new Promise<T>(() => undefined);
    const value = await work();
    if (this.dead) return new Promise<T>(() => undefined);
    return value;
  }

  /** The database file as this window's page reaches it. */
  open(connection: string): Promise<SqlHandle> {
    return this.run(async () => {
      const handle = await loadDatabase(connection);
      return {
        path: handle.path,
        execute: (q, v) => this.run(() => handle.execute(q, v)),
        select: (q, v) => this.run(() => handle.select(q, v)),
        executeBatch: (st, m) => this.run(() => handle.executeBatch(st, m)),
        close: (name) => this.run(() => handle.close(name)),
      } as SqlHandle;
    });
  }
}

function refOf(record: Record<string, unknown>, name: string): string | null {
  const direct = record[`${name}Id`];
  if (typeof direct === 'string' && direct) return direct;
  const ref = record[name];
  if (typeof ref === 'string' && ref) return ref;
  if (ref && typeof ref === 'object' && typeof (ref as { id?: unknown }).id === 'string')
    return (ref as { id: string }).id;
  return null;
}

function seedRecords() {
  const classes = Array.from({ length: 4 }, (_, i) => ({
    id: hex(0x100 + i),
    name: `Class ${i + 1}`,
    category: 'JUNIOR',
  }));
  const sections = Array.from({ length: 8 }, (_, i) => ({
    id: hex(0x200 + i),
    class: classes[i % classes.length].id,
    section: `S${i}`,
    department: 'GENERAL',
  }));
  return {
    subjects: Array.from({ length: 6 }, (_, i) => ({
      id: hex(0x300 + i),
      name: `Subject ${i}`,
      type: 'SCIENCE',
      category: 'CORE',
    })),
    classes,
    class_sections: sections,
    students: Array.from({ length: 16 }, (_, i) => ({
      id: hex(0x400 + i),
      firstName: `First${i}`,
      lastName: `Last${i}`,
      studentId: `S-${i}`,
      house: 'Blue',
      class: sections[i % sections.length].id,
    })),
  };
}

it.each(SEEDS)(
  'two computers and the server agree after a run of faults (seed %i)',
  (seed) => faultRun(seed),
  180_000,
);

async function faultRun(SEED: number): Promise<void> {
  const rng = mulberry32(SEED);
  const chance = (p: number) => rng() < p;
  const int = (n: number) => Math.floor(rng() * n);
  const pick = <T>(list: readonly T[]): T => list[int(list.length)];

  await server.reset();
  seeded = await server.seed({ records: seedRecords() });
  const school = seeded.school.id;

  // Every request and answer the server gives: which changes it applied, in its own order.
  const accepted: AcceptedChange[] = [];
  const acceptedIds = new Set<string>();
  const tempToReal = new Map<string, string>();
  const doubled: string[] = [];
  const reported: Array<{ by: string; changeId: string; kind: string }> = [];
  const realId = (id: string) => tempToReal.get(id) ?? id;

  /**
   * Notes what the server took and what it refused. A refusal whose answer was lost on the way
   * never reached the computer: it sends the change again, and the server may take it then.
   */
  function noteAnswer(
    by: string,
    variables: Record<string, unknown>,
    result: OperationResult,
    delivered: boolean,
  ) {
    const input = variables.input as { storeName: string; changes: WireChange[] };
    if (!result.data || (result.errors && result.errors.length > 0)) return;
    const answer = Object.values(result.data)[0] as {
      success?: boolean | null;
      conflicts?: Array<{ id?: string | null; kind?: string | null; reason?: string | null }>;
      idMappings?: Array<{ tempId: string; realId: string }>;
    } | null;
    if (!answer) return;
    const conflicts = answer.conflicts ?? [];
    // "success: false" with nothing said per change: the server applied nothing.
    if (answer.success === false && conflicts.length === 0) return;
    for (const m of answer.idMappings ?? []) {
      const known = tempToReal.get(m.tempId);
      if (known && known !== m.realId)
        doubled.push(`${by}: ${m.tempId} was created twice, as ${known} and ${m.realId}`);
      tempToReal.set(m.tempId, m.realId);
    }
    trace(
      `   ${by} push${delivered ? '' : ' (answer lost)'} ${input.storeName} ${input.changes.map((c) => `${c.operation}:${c.id ?? c.tempId}:${c.changeId.slice(0, 6)}`).join(' ')}: ${JSON.stringify(answer)}`,
    );
    const byRecord = new Map(conflicts.map((c) => [String(c.id), c]));
    for (const change of input.changes) {
      const key = String(change.id ?? change.tempId);
      const conflict = byRecord.get(key);
      if (conflict) {
        const kind = conflict.kind ?? (conflict.reason ? 'REJECTED' : 'CONFLICT');
        if (kind !== 'DEFERRED' && delivered)
          reported.push({ by, changeId: change.changeId, kind });
        continue;
      }
      if (acceptedIds.has(change.changeId)) continue;
      acceptedIds.add(change.changeId);
      accepted.push({
        order: accepted.length,
        by,
        store: input.storeName,
        changeId: change.changeId,
        id: change.id ?? tempToReal.get(change.tempId!)!,
        operation: change.operation,
        data: change.data ?? null,
      });
    }
  }

  // The local database's clock. Records are edited on the true time, so that the computers'
  // clocks agree with the server's; for a pass "some time later" the clock jumps ahead (each jump
  // further than the last) so that changes waiting out their back-off fall due, and comes back.
  let clockOffset = 0;
  let later = 0;
  const now = () => new Date(Date.now() + clockOffset);
  async function passLater(c: Computer, hours: number) {
    later += hours * 3_600_000;
    clockOffset = later;
    try {
      return await c.client.engine.syncAll();
    } finally {
      clockOffset = 0;
    }
  }

  const computers: Computer[] = [];
  // A computer's window opens over its database file: at the start, and again after a kill.
  async function openWindow(computer: Computer): Promise<void> {
    const name = computer.name;
    const window = new KilledWindow();
    computer.window = window;
    computer.killAt = null;
    computer.client = await openEngineClient({
      load: (connection) => window.open(connection),
      serverUrl: server.url,
      token: seeded.school.token,
      schoolId: school,
      dbName: `faults-${process.pid}-${SEED}-${name}`,
      stores: [...STORES],
      timers: new FakeTimers(),
      now,
      engine: { maxRetries: 0, pageSize: 10 },
      wrapClient: (client: SyncClient): SyncClient => ({
        async query(options) {
          const result = await window.run(() => client.query(options));
          // A school of few students left has a single page: the kill comes with its first.
          const of = (options.variables.input as { storeName?: string }).storeName;
          if (computer.killAt === 'pull' && of === 'students') {
            trace(`   ${name} window killed with a pulled page unread`);
            window.kill();
          }
          const during = computer.peerDuringPull;
          const input = options.variables.input as { storeName?: string };
          if (during && input.storeName === during.store) {
            const page = Object.values(result.data ?? {})[0] as {
              items?: Rec[];
              hasMore?: boolean;
            };
            if (page?.hasMore) {
              computer.peerDuringPull = null;
              computer.deletedDuringPull = await peerEditsDuringPull(
                during.store,
                during.step,
                page.items ?? [],
              );
            }
          }
          if (TRACE) {
            const input = options.variables.input as Record<string, unknown>;
            const page = Object.values(result.data ?? {})[0] as {
              items?: Rec[];
              hasMore?: boolean;
            };
            trace(
              `   ${name} pull ${input.storeName} since ${input.since} cursor ${input.cursor}: ` +
                `${page?.items?.map((i) => `${i.id}${i._deleted ? '(x)' : ''}`).join(' ')} more ${page?.hasMore}`,
            );
          }
          return result;
        },
        async mutate(options) {
          const result = await window.run(() => client.mutate(options));
          if (computer.killAt === 'push') {
            noteAnswer(name, options.variables, result, false);
            trace(`   ${name} window killed with a push answer unread`);
            window.kill();
            return window.run(async () => result);
          }
          const lost = computer.loseNextAnswer;
          computer.loseNextAnswer = false;
          noteAnswer(name, options.variables, result, !lost);
          if (lost) throw new Error('The connection closed before the answer arrived.');
          return result;
        },
      }),
    });
  }
  for (const name of ['A', 'B']) {
    const computer = {
      name,
      loseNextAnswer: false,
      offlineUntil: -1,
      peerDuringPull: null,
      deletedDuringPull: null,
    } as unknown as Computer;
    await openWindow(computer);
    computers.push(computer);
  }

  /**
   * Kills `c`'s window once its sync reaches `at`, then opens new windows over the same files.
   * The computers of this run share one database host, so both windows go, the other one idle.
   */
  async function killWindowDuring(c: Computer, at: 'push' | 'pull', step: number) {
    // A fault still armed may take a pass's push or pull away before it comes, or leave the
    // engine offline: each try starts online, with fresh work of the user's to send.
    let killed = false;
    for (let attempt = 0; attempt < 5 && !killed; attempt++) {
      c.killAt = null;
      await setOnline(c, true);
      if (at === 'push') {
        const id = `local_${c.name}${step}k${attempt}`;
        await c.client.db.put(
          'subjects',
          { id, name: `${c.name}${step}k${attempt}-name`, type: 'GENERAL', category: 'CORE' },
          { queue: true },
        );
        remember({ kind: 'create', by: c.name, step, store: 'subjects', id });
      } else {
        await c.client.db.setMeta('lastSync_students', null);
      }
      c.killAt = at;
      const sync = c.client.engine.syncAll();
      killed = await Promise.race([c.window.died.then(() => true), sync.then(() => false)]);
    }
    if (!killed) {
      c.killAt = null;
      problems.push(`${c.name}: no ${at} came to kill the window in`);
      return;
    }
    for (const other of computers) {
      other.window.kill();
      other.client.close();
    }
    await bridge.kill();
    bridge = await installSqlBridge({ root: bridge.root });
    for (const other of computers) await openWindow(other);
  }

  // Another computer deletes one record of the page just served and then edits another, so the
  // edit is numbered after the deletion and the pull's later pages pass over the deletion.
  async function peerEditsDuringPull(store: Store, n: number, items: Rec[]) {
    const live = items.filter((r) => !r._deleted);
    if (live.length < 2) return null;
    const gone = pick(live);
    const rest = live.filter((r) => r.id !== gone.id);
    const edited = pick(rest);
    const field = pick(FIELDS[store]);
    const set = { [field]: `Q${n}-${field}` };
    trace(
      `   peer during pull: delete ${store}/${gone.id}, edit ${edited.id} ${JSON.stringify(set)}`,
    );
    await server.control('POST', '/edit', { store, id: gone.id, delete: true });
    accepted.push({
      order: accepted.length,
      by: 'peer',
      store,
      changeId: `peer-pull-delete-${n}`,
      id: gone.id,
      operation: 'delete',
      data: null,
    });
    await server.control('POST', '/edit', { store, id: edited.id, set });
    accepted.push({
      order: accepted.length,
      by: 'peer',
      store,
      changeId: `peer-pull-edit-${n}`,
      id: edited.id,
      operation: 'update',
      data: set,
    });
    return gone.id;
  }

  const intents: Intent[] = [];
  let connectionsDownUntil = -1;
  const trace = (line: string) => {
    if (TRACE) console.log(`[fault run] ${line}`);
  };
  const remember = (intent: Intent) => {
    intents.push(intent);
    trace(`${intent.step} ${intent.by} ${intent.kind} ${intent.store}/${intent.id}`);
  };
  const fault = async (path: string, body: Record<string, unknown>) => {
    trace(`   fault ${path} ${JSON.stringify(body)}`);
    await server.control('POST', path, body);
  };

  async function localRecords(c: Computer, store: Store): Promise<Rec[]> {
    const list = (await c.client.db.getAll(store)) as Rec[];
    const key = (r: Rec) => `${String(r[FIELDS[store][0]])}|${r.id}`;
    return list.sort((a, b) => (key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0));
  }

  // Coming back online starts a full pass in the background; the run waits for it to end so
  // that every step sees a quiet computer.
  async function setOnline(c: Computer, online: boolean) {
    let finish = () => {};
    const complete = new Promise<void>((resolve) => (finish = resolve));
    const done = () => finish();
    c.client.engine.on('syncComplete', done);
    const wasOnline = c.client.engine.isOnline();
    c.client.engine.setOnline(online);
    if (online && !wasOnline) await complete;
    c.client.engine.off('syncComplete', done);
  }

  async function armFaults() {
    if (chance(0.25))
      await fault('/fail', {
        operation: pick([...PUSH_OPS, ...PULL_OPS]),
        drop: true,
      });
    if (chance(0.05))
      await fault('/fail', {
        operation: pick([...PUSH_OPS, ...PULL_OPS]),
        code: 'INTERNAL_SERVER_ERROR',
      });
    if (chance(0.2))
      await fault('/cut-pull', {
        ...(chance(0.5) ? { store: pick(STORES) } : {}),
        afterPages: int(3),
      });
    if (chance(0.08))
      await fault(
        '/push-answer',
        chance(0.5)
          ? { store: pick(STORES), successFalse: true }
          : { store: pick(STORES), kind: 'DEFERRED', reason: 'Not yet.' },
      );
  }

  async function step(n: number) {
    const c = pick(computers);
    const roll = rng();
    if (roll < 0.4) {
      const store = pick(STORES);
      const records = await localRecords(c, store);
      if (records.length === 0) return;
      const record = pick(records);
      const field = pick(FIELDS[store]);
      const value =
        store === 'subjects' && field === 'category'
          ? pick(SUBJECT_CATEGORIES)
          : `${c.name}${n}-${field}`;
      await c.client.db.put(store, { id: record.id, [field]: value }, { queue: true });
      remember({ kind: 'edit', by: c.name, step: n, store, id: record.id, field, value });
    } else if (roll < 0.55) {
      const store = pick(STORES);
      const id = `local_${c.name}${n}`;
      const v = (f: string) => `${c.name}${n}-${f}`;
      let record: Rec;
      if (store === 'subjects')
        record = { id, name: v('name'), type: 'GENERAL', category: pick(SUBJECT_CATEGORIES) };
      else if (store === 'classes') record = { id, name: v('name'), category: v('category') };
      else if (store === 'class_sections') {
        const classes = await localRecords(c, 'classes');
        if (classes.length === 0) return;
        record = {
          id,
          classId: pick(classes).id,
          section: v('section'),
          department: v('department'),
        };
      } else {
        const sections = await localRecords(c, 'class_sections');
        record = {
          id,
          firstName: v('firstName'),
          lastName: 'New',
          studentId: v('admission'),
          house: v('house'),
        };
        if (sections.length > 0 && chance(0.6)) record.classId = pick(sections).id;
      }
      await c.client.db.put(store, record, { queue: true });
      remember({ kind: 'create', by: c.name, step: n, store, id });
    } else if (roll < 0.63) {
      const store = pick(STORES);
      const records = await localRecords(c, store);
      if (records.length === 0) return;
      const record = pick(records);
      if (isTempId(record.id)) {
        // A record still waiting for its server id must not leave others referring to it,
        // or their changes would wait for it for ever.
        const referrers = [
          ...(await localRecords(c, 'class_sections')).map((s) => refOf(s, 'class')),
          ...(await localRecords(c, 'students')).map((s) => refOf(s, 'class')),
        ];
        if (referrers.includes(record.id)) return;
      }
      await c.client.db.remove(store, record.id);
      remember({ kind: 'delete', by: c.name, step: n, store, id: record.id });
    } else if (roll < 0.88) {
      await armFaults();
      if (chance(0.2)) c.loseNextAnswer = true;
      if (c.loseNextAnswer) trace(`   ${c.name} loses its next push answer`);
      if (chance(0.7))
        trace(`${n} ${c.name} syncAll ${JSON.stringify(await c.client.engine.syncAll())}`);
      else {
        const store = pick(STORES);
        trace(`${n} ${c.name} syncOne ${store} ${await c.client.engine.syncOne(store)}`);
      }
    } else if (roll < 0.92) {
      if (c.offlineUntil < 0) {
        trace(`${n} ${c.name} offline`);
        await setOnline(c, false);
        c.offlineUntil = n + 1 + int(12);
      }
    } else if (roll < 0.95) {
      if (connectionsDownUntil < 0) {
        trace(`${n} server connections down`);
        await server.control('POST', '/connections', { up: false });
        connectionsDownUntil = n + 1 + int(8);
      }
    } else if (roll < 0.97) {
      // Another computer of the school changes or deletes a record on the server.
      const store = pick(STORES);
      const { records } = await server.control<{ records: Rec[] }>(
        'GET',
        `/records?store=${store}&school=${school}`,
      );
      const live = records.filter((r) => !r._deleted).sort((a, b) => (a.id < b.id ? -1 : 1));
      if (live.length === 0) return;
      const record = pick(live);
      const field = pick(FIELDS[store]);
      const remove = chance(0.2);
      const body = remove
        ? { store, id: record.id, delete: true }
        : { store, id: record.id, set: { [field]: `P${n}-${field}` } };
      trace(`${n} peer ${JSON.stringify(body)}`);
      await server.control('POST', '/edit', body);
      accepted.push({
        order: accepted.length,
        by: 'peer',
        store,
        changeId: `peer-${n}`,
        id: record.id,
        operation: remove ? 'delete' : 'update',
        data: remove ? null : (body.set ?? null),
      });
    } else if (roll < 0.99) {
      // A full pull of a store pages while another computer deletes and edits its records.
      const store: Store = chance(0.8) ? 'students' : pick(STORES);
      await c.client.db.setMeta(`lastSync_${store}`, null);
      c.peerDuringPull = { store, step: n };
      c.deletedDuringPull = null;
      let pulled: boolean;
      try {
        pulled = await c.client.engine.syncOne(store);
        trace(`${n} ${c.name} full pull of ${store} ${pulled}`);
      } finally {
        c.peerDuringPull = null;
      }
      const deleted = c.deletedDuringPull;
      if (pulled && deleted) {
        // One more pass, and the deletion has arrived, unless a change of this computer keeps
        // the record for the user.
        const again = await c.client.engine.syncOne(store);
        const waiting = (await c.client.queue(store)).some(
          (row) => String(row.record_id) === deleted && row.status !== 'synced',
        );
        if (again && !waiting && (await c.client.db.get(store, deleted)))
          problems.push(
            `${c.name}: ${store}/${deleted}, deleted while a full pull paged (step ${n}), is still here after the next pass`,
          );
      }
    } else {
      // Some time later: changes that failed for a while are sent again.
      trace(`${n} ${c.name} later ${JSON.stringify(await passLater(c, 1))}`);
    }

    for (const other of computers) {
      if (other.offlineUntil >= 0 && n >= other.offlineUntil) {
        other.offlineUntil = -1;
        trace(`${n} ${other.name} online`);
        await setOnline(other, true);
      }
    }
    if (connectionsDownUntil >= 0 && n >= connectionsDownUntil) {
      connectionsDownUntil = -1;
      trace(`${n} server connections up`);
      await server.control('POST', '/connections', { up: true });
    }
  }

  const waitingRows = async (c: Computer) => {
    const rows: Array<Record<string, unknown>> = [];
    for (const store of STORES) rows.push(...(await c.client.queue(store)));
    return rows.filter(
      (r) =>
        r.status === 'pending' ||
        r.status === 'syncing' ||
        (r.status === 'failed' && (r.failure_kind ?? 'TRANSIENT') === 'TRANSIENT'),
    );
  };

  const problems: string[] = [];
  try {
    // Both computers start from a full pull of the seeded school.
    for (const c of computers) expect((await c.client.engine.syncAll()).failed).toEqual([]);

    for (let n = 0; n < STEPS; n++) await step(n);

    // The network settles: everything up, passes on both computers until nothing waits.
    await server.control('POST', '/connections', { up: true });
    for (const c of computers) {
      c.offlineUntil = -1;
      await setOnline(c, true);
    }
    // The window is killed mid-push and mid-pull, with work of the user's waiting to go.
    for (const c of computers) {
      const step = STEPS + computers.indexOf(c);
      await killWindowDuring(c, 'push', step);
      await killWindowDuring(c, 'pull', step);
    }
    let settled = false;
    for (let round = 0; round < SETTLE_ROUNDS && !settled; round++) {
      let quiet = true;
      for (const c of computers) if ((await waitingRows(c)).length > 0) quiet = false;
      let clean = true;
      for (const c of computers) {
        const result = await passLater(c, 2);
        if (result.failed.length > 0 || result.offline) clean = false;
      }
      settled = quiet && clean;
    }
    if (!settled) problems.push(`the queues did not settle in ${SETTLE_ROUNDS} passes`);

    await check(problems);
  } catch (err) {
    if (err instanceof Error) err.message = `[replay with SYNC_FAULT_SEED=${SEED}] ${err.message}`;
    throw err;
  } finally {
    for (const c of computers) {
      c.window.kill();
      c.client.close();
    }
  }
  expect(problems, `replay with SYNC_FAULT_SEED=${SEED}`).toEqual([]);

  async function check(out: string[]) {
    const serverRecords = new Map<Store, Map<string, Rec>>();
    for (const store of STORES) {
      const { records } = await server.control<{ records: Rec[] }>(
        'GET',
        `/records?store=${store}&school=${school}`,
      );
      serverRecords.set(store, new Map(records.map((r) => [r.id, r])));
    }
    const liveOnServer = (store: string, id: string) => {
      const r = serverRecords.get(store as Store)?.get(id);
      return !!r && !r._deleted;
    };

    // Per computer: the failed changes that wait for the user, by record.
    const attention = new Map<string, Set<string>>();
    for (const c of computers) {
      const held = new Set<string>();
      for (const store of STORES) {
        const rows = await c.client.queue(store);
        for (const row of rows) {
          const id = String(row.record_id);
          const kind = (row.failure_kind as string | null) ?? 'TRANSIENT';
          if (row.status === 'failed') {
            if (kind === 'TRANSIENT')
              out.push(`${c.name}: ${store}/${id} still failing: ${row.last_error}`);
            else held.add(`${store}/${id}`);
          } else if (row.status !== 'synced') {
            out.push(`${c.name}: ${store}/${id} ${row.operation} still ${row.status}`);
          } else if (row.failure_kind == null) {
            // Done without a word: the server must really have taken it.
            if (row.operation === 'delete') {
              if (liveOnServer(store, realId(id)))
                out.push(`${c.name}: delete of ${store}/${id} marked done, record still live`);
            } else if (!acceptedIds.has(String(row.id))) {
              out.push(`${c.name}: ${store}/${id} change ${row.id} marked done, never accepted`);
            }
          }
        }
        for (const r of reported.filter((x) => x.by === c.name)) {
          const row = rows.find((x) => x.id === r.changeId);
          // A later remote delete may relabel a conflict DELETED; it still waits for the user.
          // A refused new record the user then deleted here is settled: the server holds none.
          const deletedHere = intents.some(
            (j) => j.by === c.name && j.kind === 'delete' && j.id === row?.record_id,
          );
          if (row?.failure_kind === 'CANCELLED' && deletedHere) continue;
          if (row && (row.status !== 'failed' || !ATTENTION.includes(String(row.failure_kind))))
            out.push(
              `${c.name}: ${store} change ${r.changeId} answered ${r.kind}, queue says ${row.status}/${row.failure_kind}`,
            );
        }
      }
      attention.set(c.name, held);
    }
    for (const r of reported) {
      const c = computers.find((x) => x.name === r.by)!;
      let found = false;
      for (const store of STORES)
        if ((await c.client.queue(store)).some((row) => row.id === r.changeId)) found = true;
      if (!found) out.push(`${r.by}: change ${r.changeId} answered ${r.kind} is not in the queue`);
    }

    // Every record the run made on the server came from one create here, and only once.
    const seededIds = new Set(
      Object.values(seedRecords()).flatMap((records) => records.map((r) => r.id)),
    );
    const mappedTo = new Set(tempToReal.values());
    for (const store of STORES)
      for (const id of serverRecords.get(store)!.keys())
        if (!seededIds.has(id) && !mappedTo.has(id))
          out.push(`${store}/${id} is on the server twice or from no create of a computer`);
    for (const d of doubled) out.push(d);

    // Same live records everywhere; the edited fields agree unless a conflict waits for the user.
    for (const store of STORES) {
      const live = [...serverRecords.get(store)!.values()].filter((r) => !r._deleted);
      const serverIds = live.map((r) => r.id).sort();
      for (const c of computers) {
        // A record the server deleted stays here while a failed change of it waits for the user.
        const local = (await localRecords(c, store)).filter(
          (r) => serverIds.includes(r.id) || !attention.get(c.name)!.has(`${store}/${r.id}`),
        );
        const localIds = local.map((r) => r.id).sort();
        // A record deleted here whose delete the server refused stays there while the refusal
        // waits for the user.
        const expected = serverIds.filter(
          (id) => localIds.includes(id) || !attention.get(c.name)!.has(`${store}/${id}`),
        );
        if (JSON.stringify(localIds) !== JSON.stringify(expected)) {
          const missing = expected.filter((id) => !localIds.includes(id));
          const extra = localIds.filter((id) => !serverIds.includes(id));
          out.push(
            `${c.name}: ${store} ids differ; missing ${missing.join(',')} extra ${extra.join(',')}`,
          );
        }
        for (const r of local) {
          const s = serverRecords.get(store)!.get(r.id);
          if (!s || attention.get(c.name)!.has(`${store}/${r.id}`)) continue;
          for (const f of FIELDS[store])
            if ((r[f] ?? null) !== (s[f] ?? null))
              out.push(
                `${c.name}: ${store}/${r.id}.${f} is ${String(r[f])}, server ${String(s[f])}`,
              );
        }
      }
    }

    // Every accepted change is visible on the server unless a later accepted change overtook it.
    for (const a of accepted) {
      const later = accepted.filter(
        (b) => b.order > a.order && b.store === a.store && b.id === a.id,
      );
      if (a.operation === 'delete') {
        if (liveOnServer(a.store, a.id)) out.push(`accepted delete of ${a.store}/${a.id} undone`);
        continue;
      }
      if (later.some((b) => b.operation === 'delete')) continue;
      const s = serverRecords.get(a.store as Store)?.get(a.id);
      for (const f of FIELDS[a.store as Store] ?? []) {
        if (!a.data || !(f in a.data)) continue;
        if (later.some((b) => b.data && f in b.data)) continue;
        if (!s || s[f] !== a.data[f])
          out.push(
            `accepted ${a.store}/${a.id}.${f}=${String(a.data[f])} lost (server ${String(s?.[f])})`,
          );
      }
    }

    // Every user action reached the server, was overtaken on the same computer, or waits as a
    // reported failure.
    for (const i of intents) {
      const id = realId(i.id);
      const held =
        attention.get(i.by)!.has(`${i.store}/${id}`) ||
        attention.get(i.by)!.has(`${i.store}/${i.id}`);
      const laterDelete = intents.some(
        (j) => j.by === i.by && j.step > i.step && j.kind === 'delete' && realId(j.id) === id,
      );
      if (i.kind === 'delete') {
        // The server keeps a class that sections still name: that delete waits for the user.
        if (liveOnServer(i.store, id) && !held)
          out.push(`${i.by}: delete of ${i.store}/${i.id} (step ${i.step}) lost`);
      } else if (i.kind === 'create') {
        if (!tempToReal.has(i.id) && !laterDelete && !held)
          out.push(`${i.by}: new ${i.store}/${i.id} (step ${i.step}) never reached the server`);
      } else {
        const reached = accepted.some(
          (a) => a.store === i.store && a.id === id && a.data?.[i.field] === i.value,
        );
        const overtaken = intents.some(
          (j) =>
            j.by === i.by &&
            j.step > i.step &&
            j.kind === 'edit' &&
            realId(j.id) === id &&
            j.field === i.field,
        );
        if (!reached && !overtaken && !laterDelete && !held && liveOnServer(i.store, id))
          out.push(`${i.by}: edit ${i.store}/${i.id}.${i.field}=${i.value} (step ${i.step}) lost`);
      }
    }
  }
}
