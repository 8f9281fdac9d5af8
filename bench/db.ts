// Local database benchmarks, over the real SQL plugin (build/sqlbridge). Every figure is a
// ratio against a baseline measured in the same run through the same plugin:
//   - opening a new database (schema script and one-time migrations) and reopening an existing
//     one, against loading an empty database;
//   - the heaviest read views on a school-sized database, each against a plain count of its
//     base table.
// BENCH_DB_STUDENTS (2000; staff and sections in proportion), BENCH_DB_DAYS (200 days of
// attendance) and BENCH_DB_RUNS (5 timed runs per figure) size it; the smoke run of `make test`
// makes them small.

import { performance } from 'node:perf_hooks';

import { createDb } from '../web/src/db';
import { loadDatabase, type SqlHandle } from '../web/src/db/connection';
import { seedSchool } from '../web/test/schoolRows';
import { dayStamp } from '../web/src/db/dayStamp';

const DAY = 86_400_000;
import { startSqlBridge } from '../web/test/sqlbridge';
import { goalLine } from './goal.mjs';

function sizeFromEnv(name: string, fallback: number): number {
  const text = process.env[name];
  if (text === undefined || text === '') return fallback;
  const value = Number(text);
  if (!Number.isInteger(value) || value < 1)
    throw new Error(`${name} must be a whole number above 0, not "${text}"`);
  return value;
}

const STUDENTS = sizeFromEnv('BENCH_DB_STUDENTS', 2000);
const RUNS = sizeFromEnv('BENCH_DB_RUNS', 5);

const quiet = { warn: (message: string) => console.error(message) };

async function median(runs: number, once: (i: number) => Promise<void>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    await once(i);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

const ratio = (x: number, base: number) => `${(x / base).toFixed(1)}×`;

async function openBenchmark(): Promise<void> {
  const runs = RUNS;
  const emptyLoad = await median(runs, async (i) => {
    const db = await loadDatabase(`sqlite:empty-${i}.db`);
    await db.select('SELECT 1');
    await db.close(db.path);
  });
  const fresh = await median(runs, async (i) => {
    const service = createDb({ logger: quiet });
    await service.init({ dbName: `fresh-${i}` });
    await service.close();
  });
  const reopen = await median(runs, async (i) => {
    const service = createDb({ logger: quiet });
    await service.init({ dbName: `fresh-${i}` });
    await service.close();
  });
  console.log('open (baseline: loading an empty database through the plugin)');
  console.log(`  new database, schema and migrations   ${ratio(fresh, emptyLoad)}`);
  console.log(`  existing database, schema re-run      ${ratio(reopen, emptyLoad)}`);
}

// How each view is read. The student views answer a row per student and are read whole. The
// attendance view answers a row per pupil and day (400,000 here): read whole through the plugin
// it measures the pipe, so every row is built inside SQLite and only a digest comes back, and
// the read a screen makes (one class section's week, newest first) is timed on its own.
const HEAVY_VIEWS: [view: string, base: string, read: string][] = [
  ['student_risk_summary', 'students', 'SELECT * FROM student_risk_summary'],
  ['student_academic_stats', 'students', 'SELECT * FROM student_academic_stats'],
  ['student_grade_trends', 'students', 'SELECT * FROM student_grade_trends'],
  [
    'attendance_with_details',
    'attendance',
    `SELECT count(*), sum(length(student)), sum(length(class)), sum(length(term))
     FROM attendance_with_details`,
  ],
];

const REGISTER = `SELECT * FROM attendance_with_details
  WHERE (class_id = ? AND date >= ? AND date < ?) ORDER BY updated_at DESC LIMIT 500`;

const SCHOOL = {
  students: STUDENTS,
  staff: Math.max(2, Math.round((STUDENTS * 120) / 2000)),
  sections: Math.max(2, Math.round((STUDENTS * 60) / 2000)),
  attendanceDays: sizeFromEnv('BENCH_DB_DAYS', 200),
  subjects: 10,
};
const thousands = (n: number) => n.toLocaleString('en-GB');

async function seededSchool(
  name: string,
  scale: number,
): Promise<{ db: SqlHandle; close: () => Promise<void> }> {
  const service = createDb({ logger: quiet });
  const db: SqlHandle = await service.init({ dbName: name });
  await seedSchool(db, {
    ...SCHOOL,
    students: SCHOOL.students * scale,
    staff: SCHOOL.staff * scale,
    sections: SCHOOL.sections * scale,
  });
  return { db, close: () => service.close() };
}

interface PlanRow {
  id: number;
  parent: number;
  detail: string;
}

/** Table scans under a correlated subquery: work repeated once per row of the outer query. */
function scansPerRow(plan: PlanRow[]): string[] {
  const byId = new Map(plan.map((p) => [p.id, p]));
  const correlated = (row: PlanRow): boolean => {
    for (let p = byId.get(row.parent); p; p = byId.get(p.parent)) {
      if (p.detail.startsWith('CORRELATED')) return true;
    }
    return false;
  };
  // A subquery's own rows ("CO-ROUTINE r", "MATERIALIZE gs") are found inside it; scanning
  // them afterwards is not a table scan.
  const derived = new Set(
    plan.map((p) => /^(?:CO-ROUTINE|MATERIALIZE) (\S+)/.exec(p.detail)?.[1]).filter(Boolean),
  );
  return plan
    .filter((p) => !derived.has(/^SCAN (\S+)/.exec(p.detail)?.[1]))
    .filter((p) => /^SCAN (?!CONSTANT ROW)/.test(p.detail) && !p.detail.includes('VIRTUAL TABLE'))
    .filter(correlated)
    .map((p) => p.detail);
}

async function viewBenchmark(): Promise<void> {
  const small = await seededSchool('school', 1);
  const large = await seededSchool('school-twice', 2);
  console.log(
    `read views on a school of ${thousands(SCHOOL.students)} students, ${thousands(SCHOOL.staff)} staff, ${thousands(SCHOOL.sections)} sections, ${thousands(SCHOOL.attendanceDays)} days of attendance`,
  );
  console.log(
    '  (baseline: SELECT count(*) of the view’s base table; growth: the same school twice as large)',
  );
  for (const [view, base, query] of HEAVY_VIEWS) {
    const baseline = await median(RUNS, async () => {
      await small.db.select(`SELECT count(*) FROM ${base}`);
    });
    // The two schools are read in turn and each keeps its fastest read, so both meet the same
    // moments of a shared machine.
    let read = Infinity;
    let twice = Infinity;
    for (let round = 0; round < Math.min(4, RUNS); round += 1) {
      read = Math.min(read, await median(1, () => small.db.select(query).then(() => undefined)));
      twice = Math.min(twice, await median(1, () => large.db.select(query).then(() => undefined)));
    }
    console.log(
      `  ${view.padEnd(28)} ${ratio(read, baseline)} of count(*) ${base}; ${read.toFixed(1)} ms, twice the school ${twice.toFixed(1)} ms: growth ${(twice / read).toFixed(2)}× (goal ≤ 2.2×)`,
    );
    const scans = scansPerRow(
      await small.db.select<PlanRow>(`EXPLAIN QUERY PLAN SELECT * FROM ${view}`),
    );
    console.log(
      `    table scans inside correlated subqueries: ${scans.length ? scans.join('; ') : 'none'}`,
    );
    console.log(
      goalLine(
        `statistics view ${view}, growth with twice the school`,
        'Node',
        twice / read,
        2.2,
        `${read.toFixed(1)} ms, twice the school ${twice.toFixed(1)} ms; ${scans.length} table scans in correlated subqueries (bound 0)`,
      ),
    );
  }
  const week = [dayStamp(new Date(Date.now() - 8 * DAY)), dayStamp(new Date())];
  const register = async (db: SqlHandle) =>
    median(RUNS, async () => {
      await db.select(REGISTER, ['cs00000', ...week] as never);
    });
  const [one, two] = [await register(small.db), await register(large.db)];
  const plan = await small.db.select<PlanRow>(`EXPLAIN QUERY PLAN ${REGISTER}`, [
    'cs00000',
    ...week,
  ] as never);
  console.log(
    `  a class section's week of attendance_with_details: ${one.toFixed(1)} ms, twice the school ${two.toFixed(1)} ms: growth ${(two / one).toFixed(2)}× (goal ≤ 2.2×); ${plan.map((p) => p.detail).join('; ')}`,
  );
  console.log(
    goalLine(
      "statistics view attendance_with_details, a class section's week",
      'Node',
      two / one,
      2.2,
      `${one.toFixed(1)} ms, twice the school ${two.toFixed(1)} ms`,
    ),
  );
  await small.close();
  await large.close();
}

const bridge = await startSqlBridge({ install: true });
try {
  await openBenchmark();
  await viewBenchmark();
} finally {
  await bridge.stop();
}
