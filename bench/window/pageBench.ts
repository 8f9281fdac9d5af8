// Runs inside the application's own web view (bundled by bench/run-window.sh and started through
// WebDriver): the encrypted-write, list and bridge measurements of the Node benchmarks, over the
// page's Web Crypto and the real bridge. Answers the figures; the caller prints them.
import { createDb } from '../../web/src/db';
import { ADMIN_ENCRYPTED_STORES } from '../../web/src/db/stores';
import { KEY_COLUMN_PREFIX } from '../../web/src/db/tableForms';
import { upsertSql } from '../../web/src/db/upsert';
import { MAX_BOUND_VALUES } from '../../web/src/db/writes';

interface Sizes {
  batches: number;
  rows: number;
  reads: number;
  roundTrips: number;
}

interface Host {
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
}

const FIRST = ['Ama', 'Kofi', 'Esi', 'Yaw', 'Akosua', 'Kwame', 'Adwoa', 'Kojo', 'Abena', 'Kwesi'];
const LAST = ['Mensah', 'Owusu', 'Boateng', 'Asante', 'Osei', 'Addo', 'Appiah', 'Darko'];

function student(i: number, prefix: string) {
  return {
    id: `${prefix}${i}`,
    studentId: `${prefix}-${i}`,
    firstName: FIRST[i % FIRST.length],
    lastName: LAST[(i * 7) % LAST.length],
    schoolId: 'school1',
    classId: `cs${i % 40}`,
    isActive: true,
    guardians: [{ name: 'Guardian', phone: '0240000000' }],
    updatedAt: new Date(Date.UTC(2026, 0, 1) + i * 1000).toISOString(),
  };
}

async function time(fn: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await fn();
  return performance.now() - start;
}

// A small element that turns forever through a CSS animation, drawn above the page.
function spinningElement(): HTMLElement {
  const style = document.createElement('style');
  style.textContent =
    '@keyframes bench-spin { to { transform: rotate(360deg); } }' +
    '.bench-spinner { position: fixed; top: 8px; left: 8px; width: 20px; height: 20px;' +
    ' border: 2px solid #ccc; border-top-color: #2563eb; border-radius: 50%;' +
    ' animation: bench-spin 0.8s linear infinite; }';
  document.head.append(style);
  const element = document.createElement('span');
  element.className = 'bench-spinner';
  return element;
}

// Two frames: the page has drawn (or stopped drawing) what changed before the timing starts.
function nextFrames(): Promise<void> {
  return new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => resolve())),
  );
}

async function run(sizes: Sizes) {
  const host = (window as unknown as { __TVH_HOST__: Host }).__TVH_HOST__;
  const stamp = Date.now();
  const db = createDb();
  db.setPassword('benchmark password');

  // A page of 50 written at once, encrypted against plain; one page first warms both sides.
  const bulk = async (encrypted: boolean) => {
    const name = `bench-window-${encrypted ? 'enc' : 'plain'}-${stamp}`;
    await db.init({ dbName: name, encryptedStores: encrypted ? [...ADMIN_ENCRYPTED_STORES] : [] });
    if (encrypted) await db.deriveKey('bench-user');
    const pages = Array.from({ length: sizes.batches }, (_, b) =>
      Array.from({ length: 50 }, (_, i) => student(b * 50 + i, `${name}-`)),
    );
    await db.bulkPutAtomic('students', pages[0], { queue: false });
    const service =
      (await time(async () => {
        for (const page of pages.slice(1))
          await db.bulkPutAtomic('students', page, { queue: false });
      })) /
      (sizes.batches - 1);
    return { service, straight: await writtenStraight(name) };
  };
  // A page of the rows the service stored, written again straight through the bridge under new
  // keys, one transaction a page: the cost of the rows themselves, with no sealing and no
  // service. An envelope row is several times a plain one's size, and that alone weighs.
  const writtenStraight = async (name: string) => {
    const handle = db._getDb()!;
    const rows = await handle.select<Record<string, unknown>>('SELECT * FROM students LIMIT 50');
    // The columns the service wrote (the rest are NULL in every row), in statements of as many
    // rows as the service puts in one, sent without waiting for each other as it sends them.
    const columns = Object.keys(rows[0]).filter((c) => rows.some((row) => row[c] !== null));
    const perStatement = Math.floor(MAX_BOUND_VALUES / columns.length);
    // Each copy is a student of its own: its id, admission number and the admission number's
    // key column (the number as the key compares it: in lower case) are new.
    const renewed = new Set(['id', 'student_id', `${KEY_COLUMN_PREFIX}student_id`]);
    let key = 0;
    return (
      (await time(async () => {
        for (let b = 1; b < sizes.batches; b++) {
          await handle.execute('BEGIN IMMEDIATE');
          const sent: Promise<unknown>[] = [];
          for (let at = 0; at < rows.length; at += perStatement) {
            const chunk = rows.slice(at, at + perStatement);
            const values = chunk.flatMap((row) => {
              const again = `${name}-again-${key++}`.toLowerCase();
              return columns.map((c) => (renewed.has(c) ? again : row[c]));
            });
            sent.push(
              handle.execute(upsertSql('students', columns, chunk.length), values as never),
            );
          }
          await Promise.all(sent);
          await handle.execute('COMMIT');
        }
      })) /
      (sizes.batches - 1)
    );
  };
  const { service: encrypted, straight: encryptedRowsStraight } = await bulk(true);
  const { service: plain, straight: plainRowsStraight } = await bulk(false);

  // The first page of a large store, newest first, against 50 rows read by primary key.
  await db.init({ dbName: `bench-window-large-${stamp}`, encryptedStores: [] });
  const ids: string[] = [];
  for (let start = 0; start < sizes.rows; start += 500) {
    const page = Array.from({ length: Math.min(500, sizes.rows - start) }, (_, i) =>
      student(start + i, 'L'),
    );
    await db.bulkPutAtomic('students', page, { queue: false });
    ids.push(...page.map((r) => r.id));
  }
  const firstPage =
    (await time(async () => {
      for (let i = 0; i < sizes.reads; i++) await db.getPage('students', 50, 0);
    })) / sizes.reads;
  const byKey =
    (await time(async () => {
      for (let i = 0; i < sizes.reads; i++) {
        const start = (i * 997) % (sizes.rows - 50);
        await db.getMany('students', ids.slice(start, start + 50));
      }
    })) / sizes.reads;

  // One-row query against the bridge's empty command, one call at a time.
  const file = await host.invoke('plugin:sql|load', { db: `sqlite:bench-window-rt-${stamp}.db` });
  await host.invoke('plugin:sql|execute', {
    db: file,
    query: 'CREATE TABLE bench (id INTEGER PRIMARY KEY, name TEXT, score REAL)',
    values: [],
  });
  await host.invoke('plugin:sql|execute', {
    db: file,
    query: 'INSERT INTO bench (name, score) VALUES (?, ?)',
    values: ['Ama Mensah', 71.5],
  });
  const query = {
    db: file,
    query: 'SELECT id, name, score FROM bench WHERE id = ?',
    values: [1],
  };
  for (let i = 0; i < 200; i++) {
    await host.invoke('plugin:sql|select', query);
    await host.invoke('automation_echo', {});
  }
  // The two sides take turns in blocks of 100 calls, so a busy moment of the machine lands on
  // both rather than on whichever half it happens to meet.
  let oneRowTotal = 0;
  let emptyTotal = 0;
  for (let done = 0; done < sizes.roundTrips; done += 100) {
    const calls = Math.min(100, sizes.roundTrips - done);
    oneRowTotal += await time(async () => {
      for (let i = 0; i < calls; i++) await host.invoke('plugin:sql|select', query);
    });
    emptyTotal += await time(async () => {
      for (let i = 0; i < calls; i++) await host.invoke('automation_echo', {});
    });
  }
  const oneRow = oneRowTotal / sizes.roundTrips;
  const empty = emptyTotal / sizes.roundTrips;

  // The empty command and the one-row query while a CSS animation runs in the page (a spinner
  // like the sign-in's "Logging in..." layer), against the same calls with the spinner gone, in
  // turns of 100. The query's answer comes back from the database's own thread.
  const spinner = spinningElement();
  const totals = { emptyAnimated: 0, emptyStill: 0, queryAnimated: 0, queryStill: 0 };
  const turn = async (calls: number, animated: boolean) => {
    if (animated) document.body.append(spinner);
    else spinner.remove();
    await nextFrames();
    totals[animated ? 'emptyAnimated' : 'emptyStill'] += await time(async () => {
      for (let i = 0; i < calls; i++) await host.invoke('automation_echo', {});
    });
    totals[animated ? 'queryAnimated' : 'queryStill'] += await time(async () => {
      for (let i = 0; i < calls; i++) await host.invoke('plugin:sql|select', query);
    });
  };
  for (let done = 0; done < sizes.roundTrips; done += 100) {
    const calls = Math.min(100, sizes.roundTrips - done);
    await turn(calls, true);
    await turn(calls, false);
  }
  const emptyAnimated = totals.emptyAnimated / sizes.roundTrips;
  const emptyStill = totals.emptyStill / sizes.roundTrips;
  const queryAnimated = totals.queryAnimated / sizes.roundTrips;
  const queryStill = totals.queryStill / sizes.roundTrips;
  await db.close();
  return {
    encrypted,
    plain,
    encryptedRowsStraight,
    plainRowsStraight,
    firstPage,
    byKey,
    oneRow,
    empty,
    emptyAnimated,
    emptyStill,
    queryAnimated,
    queryStill,
  };
}

(window as unknown as { __TVH_PAGE_BENCH__: typeof run }).__TVH_PAGE_BENCH__ = run;
