// Records benchmark: the `DB` service against the same SQL sent straight through the SQL plugin
// in the same run. Prints ratios (service / plain SQL) and the per-record cost of encryption.
import { installSqlBridge } from '../web/test/sqlbridge';
import { createDb } from '../web/src/db';
import { ADMIN_ENCRYPTED_STORES } from '../web/src/db/stores';
import { recordToRow } from '../web/src/db/rowMapping';
import { ORDER_INDEXES } from '../web/src/db/schema/orderIndexes';
import { visit } from 'graphql';
import { adminSyncConfigs } from '../web/src/sync/operations/library';
import { goalLine } from './goal.mjs';

const PUTS = Number(process.env.BENCH_PUTS ?? 10_000);
const ROWS = Number(process.env.BENCH_ROWS ?? 100_000);
const READS = Number(process.env.BENCH_READS ?? 200);
const BATCHES = Number(process.env.BENCH_BATCHES ?? 101);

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

/**
 * The fields a pull selects for each student, read from the engine's own query: a pulled page
 * carries every one of them, most of them null, so a row has some fifty columns and a page takes
 * several statements.
 */
function pulledFields(): string[] {
  const entry = adminSyncConfigs().find((c) => c.storeName === 'students')!;
  let fields: string[] = [];
  visit(entry.syncQuery!, {
    Field(node) {
      if (node.name.value !== 'items' || !node.selectionSet) return undefined;
      fields = node.selectionSet.selections.flatMap((s) =>
        s.kind === 'Field' ? [s.name.value] : [],
      );
      return false;
    },
  });
  return fields;
}
const PULLED_FIELDS = pulledFields();

function pulledStudent(i: number, prefix: string) {
  return {
    ...Object.fromEntries(PULLED_FIELDS.map((f) => [f, null])),
    _deleted: false,
    id: `${prefix}${i}`,
    studentId: `${prefix}-${i}`,
    firstName: `First${i}`,
    lastName: `Last${i}`,
    email: `student${i}@school.test`,
    house: 'Blue',
    school: { id: 'school1' },
    updatedAt: new Date(Date.UTC(2026, 0, 1) + i * 1000).toISOString(),
  };
}

function plainRow(r: Record<string, unknown>) {
  return recordToRow('students', { ...r, isDirty: 0 });
}

async function time(fn: () => Promise<void>): Promise<number> {
  const start = performance.now();
  await fn();
  return performance.now() - start;
}

function ratio(label: string, service: number, baseline: number, count: number) {
  console.log(
    `${label.padEnd(34)} service ${(service / count).toFixed(3)} ms/op  plain SQL ${(baseline / count).toFixed(3)} ms/op  ratio ${(service / baseline).toFixed(2)}`,
  );
}

async function main() {
  const bridge = await installSqlBridge();
  try {
    const step = (what: string) => console.error(`[bench] ${what}`);
    const db = createDb();
    db.setPassword('benchmark password');
    // Every measurement gets a fresh database, so none pays for rows another one left.
    const fresh = async (name: string, encrypted: boolean) => {
      await db.init({
        dbName: name,
        encryptedStores: encrypted ? [...ADMIN_ENCRYPTED_STORES] : [],
      });
      if (encrypted) await db.deriveKey('bench-user');
      // Start each measurement with the schema folded into the file, not waiting in the log.
      await db.checkpoint();
    };

    // Baseline of a put: the read of the stored row and the upsert, with rows built beforehand.
    const baselinePut = async () => {
      const handle = db._getDb()!;
      const rows = Array.from({ length: PUTS }, (_, i) => plainRow(student(i, 'b')));
      return time(async () => {
        for (const row of rows) {
          const cols = Object.keys(row);
          await handle.select('SELECT * FROM students WHERE id = ?', [row.id as string]);
          await handle.execute(
            `INSERT INTO students (${cols.join(', ')}) VALUES (${cols.map(() => '?').join(', ')}) ON CONFLICT(id) DO UPDATE SET ${cols
              .filter((c) => c !== 'id')
              .map((c) => `${c} = excluded.${c}`)
              .join(', ')}`,
            cols.map((c) => row[c]) as never,
          );
        }
      });
    };
    const servicePut = () =>
      time(async () => {
        for (let i = 0; i < PUTS; i++) await db.put('students', student(i, 's'), { queue: false });
      });

    await fresh('bench-enc-sql', true);
    const encBase = await baselinePut();
    await fresh('bench-enc', true);
    const enc = await servicePut();
    ratio(`put ${PUTS} encrypted records`, enc, encBase, PUTS);

    await fresh('bench-plain-sql', false);
    const plainBase = await baselinePut();
    await fresh('bench-plain', false);
    const plain = await servicePut();
    ratio(`put ${PUTS} plain records`, plain, plainBase, PUTS);
    // The same service path with and without the envelope: what encryption adds to one put.
    console.log(`encryption cost per record           ${((enc - plain) / PUTS).toFixed(3)} ms`);

    // A page of 50 written at once, as a pull writes it: encrypted against the same write to a
    // plain store. Sealing is the only difference between the two sides.
    const bulkWrites = async (
      encrypted: boolean,
      name: string,
      withoutListIndexes = false,
      record: (i: number, prefix: string) => Record<string, unknown> = student,
    ) => {
      await fresh(name, encrypted);
      if (withoutListIndexes) {
        for (const index of ORDER_INDEXES.filter((i) => i.table === 'students')) {
          await db._getDb()!.execute(`DROP INDEX ${index.name}`);
        }
      }
      const pages = Array.from({ length: BATCHES }, (_, b) =>
        Array.from({ length: 50 }, (_, i) => record(b * 50 + i, `${name}-`)),
      );
      // One page first, so neither side pays for warming up.
      await db.bulkPutAtomic('students', pages[0], { queue: false });
      return time(async () => {
        for (const page of pages.slice(1))
          await db.bulkPutAtomic('students', page, { queue: false });
      });
    };
    const bulkEnc = await bulkWrites(true, 'bench-bulk-enc');
    const bulkPlain = await bulkWrites(false, 'bench-bulk-plain');
    console.log(
      goalLine(
        'encrypted writes, a page of 50',
        'Node',
        bulkEnc / bulkPlain,
        1.5,
        `encrypted ${(bulkEnc / (BATCHES - 1)).toFixed(3)} ms/page, plain ${(bulkPlain / (BATCHES - 1)).toFixed(3)} ms/page`,
      ),
    );

    // The same pages shaped as a pull brings them: what a first sync's page writes cost.
    const pulledEnc = await bulkWrites(true, 'bench-pulled-enc', false, pulledStudent);
    const pulledPlain = await bulkWrites(false, 'bench-pulled-plain', false, pulledStudent);
    console.log(
      `${'bulk write of 50 pulled records'.padEnd(34)} encrypted ${(pulledEnc / (BATCHES - 1)).toFixed(3)} ms/page  plain ${(pulledPlain / (BATCHES - 1)).toFixed(3)} ms/page  ratio ${(pulledEnc / pulledPlain).toFixed(2)}`,
    );

    // What the list indexes cost a write: the same plain pages with and without them, the two
    // sides taken in turn three times (medians), so both meet the same moments of the machine.
    const withIndexes: number[] = [];
    const withoutIndexes: number[] = [];
    for (let r = 0; r < 3; r++) {
      withIndexes.push(await bulkWrites(false, `bench-idx-with-${r}`));
      withoutIndexes.push(await bulkWrites(false, `bench-idx-bare-${r}`, true));
    }
    const median = (xs: number[]) => [...xs].sort((x, y) => x - y)[1] / (BATCHES - 1);
    console.log(
      `${'bulk write of 50, list indexes'.padEnd(34)} with ${median(withIndexes).toFixed(3)} ms/page  without ${median(withoutIndexes).toFixed(3)} ms/page  ratio ${(median(withIndexes) / median(withoutIndexes)).toFixed(2)}`,
    );

    step('puts done');
    // A 100,000-row store.
    await db.init({ dbName: 'bench-large', encryptedStores: [] });
    const large = db._getDb()!;
    const all = Array.from({ length: ROWS }, (_, i) => student(i, 'r'));
    for (let i = 0; i < all.length; i += 5_000) {
      await db.bulkPutAtomic('students', all.slice(i, i + 5_000), { queue: false });
    }

    step('large store filled');
    const offsets = Array.from({ length: READS }, (_, i) => (i * 997) % (ROWS - 50));
    const pageBase = await time(async () => {
      for (const offset of offsets) {
        await large.select('SELECT COUNT(*) AS n FROM students');
        await large.select('SELECT * FROM students ORDER BY updated_at DESC LIMIT ? OFFSET ?', [
          50,
          offset,
        ]);
      }
    });
    const page = await time(async () => {
      for (const offset of offsets) await db.getPage('students', 50, offset);
    });
    ratio(`getPage 50 of ${ROWS}`, page, pageBase, READS);

    // The first page of a list, newest first, against 50 rows read by primary key through the
    // same service: both sides map the same number of rows, so what remains is finding them.
    const firstPages = await time(async () => {
      for (let i = 0; i < READS; i++) await db.getPage('students', 50, 0);
    });
    const byKey = await time(async () => {
      for (let i = 0; i < READS; i++) {
        const start = (i * 997) % (ROWS - 50);
        await db.getMany(
          'students',
          all.slice(start, start + 50).map((r) => r.id),
        );
      }
    });
    console.log(
      goalLine(
        `lists, first page of 50 of ${ROWS}`,
        'Node',
        firstPages / byKey,
        3,
        `page ${(firstPages / READS).toFixed(3)} ms, 50 by key ${(byKey / READS).toFixed(3)} ms`,
      ),
    );
    const schoolPages = await time(async () => {
      for (let i = 0; i < READS; i++) {
        await db.getPage('students', 50, 0, { clause: 'school_id = ?', params: ['school1'] });
      }
    });
    console.log(
      goalLine(
        'lists, first page of 50 of one school',
        'Node',
        schoolPages / byKey,
        3,
        `page ${(schoolPages / READS).toFixed(3)} ms, 50 by key ${(byKey / READS).toFixed(3)} ms`,
      ),
    );

    const words = Array.from(
      { length: READS },
      (_, i) => `${FIRST[i % FIRST.length].slice(0, 3)} ${LAST[i % LAST.length].slice(0, 2)}`,
    );
    const from = (q: string) =>
      `(SELECT id, rank FROM students_fts WHERE students_fts MATCH ?) AS m JOIN (SELECT * FROM students) AS o ON o.id = m.id`.replace(
        '?',
        q,
      );
    const searchBase = await time(async () => {
      for (const w of words) {
        const query = w
          .split(' ')
          .map((x) => `"${x}"*`)
          .join(' ');
        await large.select(`SELECT COUNT(*) AS n FROM ${from('?')}`, [query]);
        await large.select(`SELECT o.* FROM ${from('?')} ORDER BY m.rank LIMIT ? OFFSET ?`, [
          query,
          20,
          0,
        ]);
      }
    });
    const search = await time(async () => {
      for (const w of words) await db.searchPage('students', w);
    });
    ratio(`two-word search of ${ROWS}`, search, searchBase, READS);
    await db.close();
    // Drops the key and stops the idle-lock timer, which would otherwise keep the process alive.
    db.clearSession();
  } finally {
    await bridge.stop();
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
