import { keyFieldValue, STORE_SHAPES, type UniqueKey } from '@tvh/common/stores/storeKeys';
import { defaultValueOf, type StoreShape } from '@tvh/common/stores/storeShape';
import type { App } from '../../appTypes.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { hasPeriodKey } from '../../sync/periodKeys.js';

/** The value with every `from` id in it (alone, in a list, or as a reference's id) made `to`. */
function repointed(value: Json, from: string, to: string): Json {
  if (value === from) return to;
  if (Array.isArray(value)) {
    const list = value.map((v) => repointed(v, from, to));
    // A list of ids that named both records names the one kept once.
    return list.filter((v, i) => typeof v !== 'string' || list.indexOf(v) === i);
  }
  if (value && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, repointed(v, from, to)]));
  }
  return value;
}

/** The school's live records whose stored text names the id, the record itself aside. */
function recordsNaming(app: App, school: string, id: string): StoredRecord[] {
  const rows = app.db
    .prepare(
      'SELECT store, id FROM records WHERE school = ? AND deleted = 0 AND id <> ? AND instr(data, ?) > 0',
    )
    .all(school, id, id) as { store: string; id: string }[];
  return rows.flatMap(({ store, id: at }) => app.records.get(store, at) ?? []);
}

/** Moves every reference from the duplicate to the kept record; answers the records moved. */
function repointReferences(app: App, school: string, from: string, to: string): StoredRecord[] {
  const moved: StoredRecord[] = [];
  for (const record of recordsNaming(app, school, from)) {
    const patch: RecordData = {};
    for (const [field, value] of Object.entries(record.data)) {
      const next = repointed(value, from, to);
      if (JSON.stringify(next) !== JSON.stringify(value)) patch[field] = next;
    }
    if (Object.keys(patch).length === 0) continue;
    moved.push(app.writer.update(record, patch));
  }
  return moved;
}

/** The key's index entry, as the reference index keeps it (rules/storeKeys.ts). */
const refKeyOf = (key: UniqueKey): string => `unique:${key.fields.join('+')}`;

/** Each school's groups of live records holding one value of the key, oldest first. */
function twinsOf(app: App, storage: string, key: UniqueKey): { school: string; ids: string[] }[] {
  const rows = app.db
    .prepare(
      `SELECT f.school AS school, f.value AS value, r.id AS id FROM record_refs f
         JOIN records r ON r.store = f.store AND r.id = f.id AND r.deleted = 0
        WHERE f.store = ? AND f.key = ? AND f.school IS NOT NULL
          AND (f.school, f.value) IN (
            SELECT g.school, g.value FROM record_refs g
              JOIN records q ON q.store = g.store AND q.id = g.id AND q.deleted = 0
             WHERE g.store = ? AND g.key = ? GROUP BY g.school, g.value HAVING count(*) > 1)
        ORDER BY f.school, f.value, r.rowid`,
    )
    .all(storage, refKeyOf(key), storage, refKeyOf(key)) as {
    school: string;
    value: string;
    id: string;
  }[];
  const groups = new Map<string, { school: string; ids: string[] }>();
  for (const row of rows) {
    const at = `${row.school}\u0000${row.value}`;
    const group = groups.get(at) ?? { school: row.school, ids: [] };
    group.ids.push(row.id);
    groups.set(at, group);
  }
  return [...groups.values()];
}

/** How a record is named in the log: its key's values as stored. */
const keyInLog = (record: StoredRecord, key: UniqueKey): string =>
  key.fields.map((f) => JSON.stringify(keyFieldValue(record.data, f))).join(' ');

/**
 * Keeps the oldest holder of each doubled key of the store, points everything that named another
 * at it and removes the others; answers the stores touched per school.
 */
function settleTwins(app: App, storage: string, key: UniqueKey, touched: Touched): void {
  for (const { school, ids } of twinsOf(app, storage, key)) {
    const [kept, ...others] = ids.map((id) => app.records.get(storage, id)!);
    app.db.transaction(() => {
      for (const other of others) {
        const moved = repointReferences(app, school, other.id, kept.id);
        app.writer.remove(other);
        touch(touched, school, [storage, ...moved.map((r) => r.store)]);
        console.log(
          `[devserver] school ${school}: ${storage} ${keyInLog(kept, key)} was kept twice; ` +
            `${other.id} removed, ${moved.length} record(s) pointed at ${kept.id}`,
        );
      }
    })();
  }
}

/** Fills each non-null field a stored record holds as null from the field's default. */
function fillNulls(app: App, storage: string, shape: StoreShape, touched: Touched): void {
  for (const [field, described] of Object.entries(shape.fields)) {
    if (!described.notNull || described.default === undefined) continue;
    const rows = app.db
      .prepare(
        "SELECT id FROM records WHERE store = ? AND deleted = 0 AND json_type(data, '$.' || ?) = 'null'",
      )
      .all(storage, field) as { id: string }[];
    for (const { id } of rows) {
      const record = app.records.get(storage, id)!;
      app.writer.update(record, { [field]: defaultValueOf(described.default) });
      if (record.school) touch(touched, record.school, [storage]);
      console.log(
        `[devserver] school ${record.school}: ${storage} ${id} had no ${field}; ` +
          `given its default ${JSON.stringify(defaultValueOf(described.default))}`,
      );
    }
  }
}

type Touched = Map<string, Set<string>>;

function touch(touched: Touched, school: string, stores: string[]): void {
  const set = touched.get(school) ?? new Set<string>();
  for (const store of stores) set.add(store);
  touched.set(school, set);
}

/**
 * A server that kept records its stores' shapes forbid (two subjects of one name under the key's
 * comparison, a subject with a null type), from before it refused them, leaves every computer
 * unable to pull those stores. At start-up each doubled key keeps its first-made record, what
 * named the others is pointed at it and the others are removed; a null in a field with a
 * default is given the default. The log says what was done.
 */
export function settleUnstorableRecords(app: App): void {
  const touched: Touched = new Map();
  for (const [storage, shape] of STORE_SHAPES) {
    fillNulls(app, storage, shape, touched);
    // A store kept once per period makes a second record the first's next version.
    if (hasPeriodKey(storage)) continue;
    for (const key of shape.unique ?? []) settleTwins(app, storage, key, touched);
  }
  for (const [school, stores] of touched) app.writer.notify(school, [...stores]);
}
