// What the first-sync benchmarks share on the Node side, wherever the engine runs (in Node,
// bench/sync-bench.ts; in the window, bench/window/sync.mjs): a school of N students seeded on
// the devserver, the floor of the local writes, the goal lines and the processes' memory.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import Database from 'better-sqlite3';
import { goalLine } from './goal.mjs';

export const hex = (n) => n.toString(16).padStart(24, '0');

/**
 * A school with `n` students whose ids start at `from` (so two schools' records never share an
 * id). `server` has the test-control API's `seed` and `control` (the e2e devserver or the test
 * workers'). Answers {id, token}: the token signs in as the school's administrator.
 */
export async function seedSchool(server, n, from) {
  const seeded = await server.seed({
    school: { email: `admin${from}@school.test`, password: 'adminpass', name: `School ${from}` },
  });
  const school = { id: seeded.school.id, token: seeded.school.token };
  // In slices, so no single request body grows large.
  for (let start = 0; start < n; start += 2_000) {
    const students = Array.from({ length: Math.min(2_000, n - start) }, (_, i) => {
      const k = from + start + i;
      return {
        id: hex(k),
        firstName: `First${k}`,
        lastName: `Last${k}`,
        studentId: `S-${k}`,
        house: 'Blue',
        email: `student${k}@school.test`,
      };
    });
    await server.control('POST', '/seed', { schoolId: school.id, records: { students } });
  }
  return school;
}

/**
 * The rows of `table` in the database `file` (as the engine stored them: sealed, with their
 * search rows and key columns), written again with SQLite directly into a new file holding the
 * same table, indexes, triggers and search tables, with the plugin's settings (`synchronous` as
 * the plugin set it), one transaction per `page` rows: what the local writes cost with no
 * bridge, sealing or bookkeeping. Answers the ms the writes took (the reads are not timed).
 */
export function floorWrite({ file, table, synchronous, page }) {
  const source = new Database(file, { readonly: true });
  const dir = mkdtempSync(join(tmpdir(), 'tvh-floor-'));
  const floor = new Database(join(dir, 'floor.db'));
  try {
    const objects = source
      .prepare(`SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL`)
      .all();
    const triggers = objects.filter((o) => o.type === 'trigger' && o.sql.includes(` ON ${table} `));
    const fed = objects.filter(
      (o) => /^CREATE VIRTUAL TABLE/i.test(o.sql) && triggers.some((t) => t.sql.includes(o.name)),
    );
    const own = objects.filter((o) => o.type === 'table' && o.name === table);
    if (own.length === 0) throw new Error(`${file} holds no table ${table}`);
    const indexes = objects.filter((o) => o.type === 'index' && o.sql.includes(` ON ${table}(`));
    floor.pragma('journal_mode = WAL');
    floor.pragma('secure_delete = ON');
    floor.pragma(`synchronous = ${Number(synchronous)}`);
    for (const o of [...own, ...fed, ...indexes, ...triggers]) floor.exec(o.sql);
    // In slices: a school's year of sealed rows is not held at once.
    const slice = source.prepare(
      `SELECT rowid AS row_number, * FROM ${table} WHERE rowid > ? ORDER BY rowid LIMIT 5000`,
    );
    let rows = slice.all(0);
    const columns = Object.keys(rows[0] ?? {}).filter((k) => k !== 'row_number');
    const insert = floor.prepare(
      `INSERT INTO ${table} (${columns.join(', ')}) VALUES (${columns.map(() => '?').join(', ')})`,
    );
    const writePage = floor.transaction((part) => {
      for (const row of part) insert.run(columns.map((k) => row[k]));
    });
    let ms = 0;
    while (rows.length > 0) {
      const start = performance.now();
      for (let i = 0; i < rows.length; i += page) writePage(rows.slice(i, i + page));
      ms += performance.now() - start;
      rows = slice.all(rows[rows.length - 1].row_number);
    }
    return ms;
  } finally {
    source.close();
    floor.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

/** The goal line of a first pull of `records` against its requests plus the local floor. */
export function firstSyncGoal({ records, where, engineMs, requestsMs, floorMs }) {
  return goalLine(
    `first sync of ${records} records against requests plus the local floor`,
    where,
    engineMs / (requestsMs + floorMs),
    1.5,
    `engine ${engineMs.toFixed(0)} ms, the same requests without local writes ${requestsMs.toFixed(0)} ms + the same rows written with SQLite directly ${floorMs.toFixed(0)} ms`,
  );
}

/** The same goal for a school's year: a pull of many passes of the page cap. */
export function schoolYearGoal({
  records,
  where,
  engineMs,
  passes,
  requests,
  requestsMs,
  floorMs,
}) {
  return goalLine(
    `first sync of a school year, ${records} records, against requests plus the local floor`,
    where,
    engineMs / (requestsMs + floorMs),
    1.5,
    `engine ${engineMs.toFixed(0)} ms in ${passes} passes, the same ${requests} requests without local writes ${requestsMs.toFixed(0)} ms + the same rows written with SQLite directly ${floorMs.toFixed(0)} ms`,
  );
}

/** A field of a process's /proc status in bytes (VmHWM, VmRSS); null where unknown. */
export function statusBytes(pid, field) {
  if (!pid) return null;
  try {
    const kb = new RegExp(`${field}:\\s+(\\d+) kB`).exec(
      readFileSync(`/proc/${pid}/status`, 'utf8'),
    );
    return kb ? Number(kb[1]) * 1024 : null;
  } catch {
    return null;
  }
}

/** A process's peak resident size over its life (or since its peak was reset), from the kernel. */
export const residentPeak = (pid) => statusBytes(pid, 'VmHWM');

export const mib = (bytes) =>
  bytes === null ? 'unknown' : `${Math.round(bytes / 1_048_576).toLocaleString('en-GB')} MiB`;
