import type { Statement } from 'better-sqlite3';
import type { Db } from './db.js';
import { countRead } from './readMeter.js';
import { prepared as preparedOn } from './statements.js';
import { indexedRefsOf } from './recordRefs.js';

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };
export type RecordData = { [key: string]: Json };

export interface StoredRecord {
  store: string;
  id: string;
  school: string | null;
  seq: number;
  deleted: boolean;
  data: RecordData;
}

interface Row {
  store: string;
  id: string;
  school: string | null;
  seq: number;
  deleted: number;
  data: string;
}

function fromRow(row: Row): StoredRecord {
  return {
    store: row.store,
    id: row.id,
    school: row.school,
    seq: row.seq,
    deleted: row.deleted === 1,
    data: JSON.parse(row.data) as RecordData,
  };
}

/**
 * References a store keeps beside the filter keys, as (key, value): a record's period, say, so
 * the one record of a student's day is found without reading the student's every mark.
 */
export type KeptRefs = (store: string, data: RecordData) => readonly [string, string][];

/**
 * What the reference index holds: 1, the filter keys; 2, with the references of `KeptRefs`;
 * 3, with a grade's cell among them; 4, with the keys a local table keeps once; 5, with those
 * keys' text normalised as the store's shape compares it. A data file
 * indexed under an older version is indexed again once, when it is opened.
 */
const REFS_VERSION = 5;
const REFS_VERSION_KEY = 'record_refs_version';

/**
 * The fields that place a record in someone's reach: its class, its student, its teacher or
 * owner, its recipient. A write that changes one of them may take the record out of a
 * computer's share of the school.
 */
const PLACE_FIELDS = [
  'class',
  'classSection',
  'classId',
  'classSectionId',
  'student',
  'studentId',
  'teacher',
  'teacherId',
  'staff',
  'recipient',
  'schemeOfWorkId',
  'uploadedBy',
  'uploadedById',
  'createdBy',
] as const;

const placeOf = (v: Json | undefined): string | null => {
  if (typeof v === 'string') return v || null;
  if (v && typeof v === 'object' && !Array.isArray(v) && typeof v.id === 'string') return v.id;
  return null;
};

const movedBetween = (was: RecordData, now: RecordData) =>
  PLACE_FIELDS.some((f) => placeOf(was[f]) !== placeOf(now[f]));

/**
 * Every school record is one JSON document per (store, id). Each write takes the next value
 * of one increasing sequence, so "changed after S" is a plain comparison for every store.
 */
export class Records {
  /**
   * Live records per store and school, once counted, kept in step by each write: every pull is
   * weighed by its store's count before it runs, and counting a school's attendance walked a
   * hundred thousand index entries each time.
   */
  private readonly liveCounts = new Map<string, number>();
  /**
   * The highest sequence number per store and school, read outside any transaction (so never
   * one a rollback takes back) and forgotten by each write to that store and school: a
   * teacher's reach is checked against these on every request.
   */
  private readonly lastSeqs = new Map<string, number>();
  /** The highest sequence number handed out: a lower one means the records were cleared. */
  private lastSeq = 0;

  constructor(
    private readonly db: Db,
    private readonly keptRefs: KeptRefs = () => [],
  ) {
    this.indexOlderRecords();
  }

  /**
   * A data file written before the reference index held what it holds now (or before it
   * existed) gets it filled once. The version lives in `settings`, which a reset keeps, so a
   * cleared server is not indexed again.
   */
  private indexOlderRecords(): void {
    const stored = this.db
      .prepare('SELECT value FROM settings WHERE key = ?')
      .get(REFS_VERSION_KEY) as { value: unknown } | undefined;
    const unindexed =
      this.db.prepare('SELECT 1 FROM records LIMIT 1').get() !== undefined &&
      this.db.prepare('SELECT 1 FROM record_refs LIMIT 1').get() === undefined;
    if (Number(stored?.value ?? 0) >= REFS_VERSION && !unindexed) return;
    this.db.transaction(() => {
      this.db.prepare('DELETE FROM record_refs').run();
      const insert = this.insertRef();
      // In slices: a statement still reading blocks the inserts, and a school's file is large.
      const slice = this.db.prepare(
        'SELECT rowid AS rowid, * FROM records WHERE rowid > ? ORDER BY rowid LIMIT 5000',
      );
      for (let after = 0; ; ) {
        const rows = slice.all(after) as (Row & { rowid: number })[];
        if (rows.length === 0) break;
        for (const row of rows)
          for (const [key, value] of this.refsOf(row.store, JSON.parse(row.data) as RecordData))
            insert.run(row.store, row.school, key, value, row.id);
        after = rows[rows.length - 1].rowid;
      }
      this.db
        .prepare('INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)')
        .run(REFS_VERSION_KEY, String(REFS_VERSION));
    })();
  }

  private refsOf(store: string, data: RecordData): [string, string][] {
    return [...indexedRefsOf(data), ...this.keptRefs(store, data)];
  }

  private insertRef(): Statement {
    return this.prepared(
      'INSERT INTO record_refs (store, school, key, value, id) VALUES (?, ?, ?, ?, ?)',
    );
  }

  private writeRefs(store: string, id: string, school: string | null, data: RecordData): void {
    this.prepared('DELETE FROM record_refs WHERE store = ? AND id = ?').run(store, id);
    const insert = this.insertRef();
    for (const [key, value] of this.refsOf(store, data)) insert.run(store, school, key, value, id);
  }

  /** Prepared once per database: a page of a pull runs several, and preparing costs more. */
  private prepared(sql: string): Statement {
    return preparedOn(this.db, sql);
  }

  get(store: string, id: string): StoredRecord | null {
    const row = this.prepared('SELECT * FROM records WHERE store = ? AND id = ?').get(store, id);
    return row ? fromRow(row as Row) : null;
  }

  /** A record of any store by its id (ids are unique across stores). */
  findById(id: string): StoredRecord | null {
    const row = this.prepared('SELECT * FROM records WHERE id = ? LIMIT 1').get(id);
    return row ? fromRow(row as Row) : null;
  }

  private nextSeq(): number {
    const row = this.prepared(
      `INSERT INTO counters (name, value) VALUES ('seq', 1)
         ON CONFLICT(name) DO UPDATE SET value = value + 1 RETURNING value`,
    ).get() as { value: number };
    this.seenSeq(row.value, true);
    return row.value;
  }

  /**
   * The sequence going back (a new number not above the last, or the last one lower) means the
   * tables were cleared (a reset): the kept counts are forgotten.
   */
  private seenSeq(seq: number, handedOut: boolean): void {
    if (handedOut ? seq <= this.lastSeq : seq < this.lastSeq) this.forgetKept();
    this.lastSeq = seq;
  }

  /** Forgets the counts and sequence numbers kept from the tables (they were cleared). */
  forgetKept(): void {
    this.liveCounts.clear();
    this.lastSeqs.clear();
  }

  /**
   * Keeps what was kept from the tables true across one write: the live counts move by the
   * row as it was (if any) and as written, and the store's highest numbers are read again.
   */
  private beforeWrite(store: string, id: string, school: string | null, deleted: number): void {
    if (this.liveCounts.size === 0 && this.lastSeqs.size === 0) return;
    const was = this.prepared('SELECT school, deleted FROM records WHERE store = ? AND id = ?').get(
      store,
      id,
    ) as { school: string | null; deleted: number } | undefined;
    this.lastSeqs.delete(`${store}\u0000${school}`);
    if (was) this.lastSeqs.delete(`${store}\u0000${was.school}`);
    const shift = (at: string | null, by: number) => {
      const key = `${store}\u0000${at}`;
      const n = this.liveCounts.get(key);
      if (n !== undefined) this.liveCounts.set(key, n + by);
    };
    if (was && was.deleted === 0) shift(was.school, -1);
    if (deleted === 0) shift(school, 1);
  }

  /** Writes the record as given (the caller sets version and times) under a new sequence number. */
  write(store: string, data: RecordData): StoredRecord {
    const id = String(data.id);
    const school = typeof data.school === 'string' ? data.school : null;
    const seq = this.nextSeq();
    const deleted = data._deleted === true ? 1 : 0;
    this.beforeWrite(store, id, school, deleted);
    this.keepMove(store, id, seq, data);
    this.prepared(
      `INSERT INTO records (store, id, school, seq, deleted, data) VALUES (?, ?, ?, ?, ?, ?)
         ON CONFLICT(store, id) DO UPDATE SET school = excluded.school, seq = excluded.seq,
           deleted = excluded.deleted, data = excluded.data`,
    ).run(store, id, school, seq, deleted, JSON.stringify(data));
    this.writeRefs(store, id, school, data);
    return { store, id, school, seq, deleted: deleted === 1, data };
  }

  /** Keeps the record as it stood when this write moves it elsewhere (see PLACE_FIELDS). */
  private keepMove(store: string, id: string, seq: number, data: RecordData): void {
    const was = this.prepared('SELECT data, deleted FROM records WHERE store = ? AND id = ?').get(
      store,
      id,
    ) as { data: string; deleted: number } | undefined;
    if (!was || was.deleted === 1) return;
    const before = JSON.parse(was.data) as RecordData;
    if (!movedBetween(before, data)) return;
    this.prepared('INSERT INTO record_moves (store, id, seq, was) VALUES (?, ?, ?, ?)').run(
      store,
      id,
      seq,
      was.data,
    );
  }

  /** How the record stood before each write after `afterSeq` that moved it, oldest first. */
  movesOf(store: string, id: string, afterSeq: number): RecordData[] {
    const rows = this.prepared(
      'SELECT was FROM record_moves WHERE store = ? AND id = ? AND seq > ? ORDER BY seq',
    ).all(store, id, afterSeq) as { was: string }[];
    return rows.map((r) => JSON.parse(r.was) as RecordData);
  }

  /**
   * Records of a store in sequence order (the first `limit`); `school` null means every school.
   * `matching` keeps only records whose indexed filter key holds one of the values (see
   * recordRefs.ts), read through the reference index.
   */
  list(
    store: string,
    opts: {
      school: string | null;
      afterSeq?: number;
      includeDeleted?: boolean;
      limit?: number;
      matching?: { key: string; values: string[] } | null;
    },
  ): StoredRecord[] {
    const { where, params } = whereOf(store, opts);
    const limit = opts.limit === undefined ? '' : ' LIMIT ?';
    if (opts.limit !== undefined) params.push(opts.limit);
    const rows = this.prepared(`SELECT * FROM records WHERE ${where} ORDER BY seq${limit}`).all(
      ...params,
    ) as Row[];
    countRead(rows.length);
    return rows.map(fromRow);
  }

  /** How many records `list` would read with the same options, counted on the indexes alone. */
  count(
    store: string,
    opts: { school: string | null; matching?: { key: string; values: string[] } | null },
  ): number {
    const whole = opts.school !== null && !opts.matching?.values.length;
    const key = `${store}\u0000${opts.school}`;
    if (whole) {
      this.seenSeq(this.currentSeq(), false);
      const kept = this.liveCounts.get(key);
      if (kept !== undefined) return kept;
    }
    const { where, params } = whereOf(store, opts);
    const row = this.prepared(`SELECT COUNT(*) AS n FROM records WHERE ${where}`).get(
      ...params,
    ) as { n: number };
    if (whole) this.liveCounts.set(key, row.n);
    return row.n;
  }

  /** The last sequence number handed out (0 before the first write). */
  currentSeq(): number {
    const row = this.prepared("SELECT value FROM counters WHERE name = 'seq'").get() as
      | { value: number }
      | undefined;
    return row?.value ?? 0;
  }

  maxSeq(store: string, school: string | null): number {
    const key = `${store}\u0000${school}`;
    const kept = school === null ? undefined : this.lastSeqs.get(key);
    if (kept !== undefined) return kept;
    const row = this.prepared(
      school === null
        ? 'SELECT MAX(seq) AS m FROM records WHERE store = ?'
        : 'SELECT MAX(seq) AS m FROM records WHERE store = ? AND school = ?',
    ).get(...(school === null ? [store] : [store, school])) as { m: number | null };
    if (school !== null && !this.db.inTransaction) this.lastSeqs.set(key, row.m ?? 0);
    return row.m ?? 0;
  }
}

function whereOf(
  store: string,
  opts: {
    school: string | null;
    afterSeq?: number;
    includeDeleted?: boolean;
    matching?: { key: string; values: string[] } | null;
  },
): { where: string; params: (string | number)[] } {
  const matching = opts.matching;
  // With a reference to match, the few records holding it are found through the reference
  // index and read by key: kept from the (store, school, deleted) index by the unary plus, the
  // planner would otherwise walk every record of the store, a school's whole attendance for
  // each pushed mark.
  const byRef = matching && matching.values.length > 0 ? '+' : '';
  const clauses = ['store = ?'];
  const params: (string | number)[] = [store];
  if (opts.school !== null) {
    clauses.push(`${byRef}school = ?`);
    params.push(opts.school);
  }
  if (opts.afterSeq !== undefined) {
    clauses.push(`${byRef}seq > ?`);
    params.push(opts.afterSeq);
  }
  if (!opts.includeDeleted) clauses.push(`${byRef}deleted = 0`);
  if (matching && matching.values.length > 0) {
    const marks = matching.values.map(() => '?').join(', ');
    const ofSchool = opts.school === null ? '' : ' AND school = ?';
    clauses.push(
      `id IN (SELECT id FROM record_refs WHERE store = ?${ofSchool} AND key = ? AND value IN (${marks}))`,
    );
    params.push(store, ...(opts.school === null ? [] : [opts.school]), matching.key);
    params.push(...matching.values);
  }
  return { where: clauses.join(' AND '), params };
}
