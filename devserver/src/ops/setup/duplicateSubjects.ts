import type { App } from '../../appTypes.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';

const SUBJECTS = 'subjects';

/** The value with every `from` id in it (alone, in a list, or as a reference's id) made `to`. */
function repointed(value: Json, from: string, to: string): Json {
  if (value === from) return to;
  if (Array.isArray(value)) {
    const list = value.map((v) => repointed(v, from, to));
    // A list of ids that named both subjects names the one kept once.
    return list.filter((v, i) => typeof v !== 'string' || list.indexOf(v) === i);
  }
  if (value && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, repointed(v, from, to)]));
  }
  return value;
}

/** The school's live records whose stored text names the id, the subject itself aside. */
function recordsNaming(app: App, school: string, id: string): StoredRecord[] {
  const rows = app.db
    .prepare(
      'SELECT store, id FROM records WHERE school = ? AND deleted = 0 AND id <> ? AND instr(data, ?) > 0',
    )
    .all(school, id, id) as { store: string; id: string }[];
  return rows.flatMap(({ store, id: at }) => app.records.get(store, at) ?? []);
}

/** Moves every reference from the duplicate to the kept subject; answers the records moved. */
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

/**
 * A school whose server kept two subjects of one name (before it refused the second) could
 * pull its subjects on no computer, whose table holds a name once per school. At start-up the
 * first-made subject of each such name is kept, everything that named another is pointed at it,
 * and the others are removed; the log says what was done.
 */
export function settleDuplicateSubjects(app: App): void {
  const byName = new Map<string, StoredRecord[]>();
  for (const subject of app.records.list(SUBJECTS, { school: null })) {
    if (!subject.school || typeof subject.data.name !== 'string') continue;
    const key = `${subject.school}\u0000${subject.data.name}`;
    byName.set(key, [...(byName.get(key) ?? []), subject]);
  }
  const touched = new Map<string, Set<string>>();
  for (const [kept, ...others] of byName.values()) {
    if (others.length === 0 || !kept.school) continue;
    const school = kept.school;
    app.db.transaction(() => {
      for (const other of others) {
        const moved = repointReferences(app, school, other.id, kept.id);
        app.writer.remove(other);
        const stores = touched.get(school) ?? new Set([SUBJECTS]);
        for (const r of moved) stores.add(r.store);
        touched.set(school, stores);
        console.log(
          `[devserver] school ${school}: subject "${String(kept.data.name)}" was kept twice; ` +
            `${other.id} removed, ${moved.length} record(s) pointed at ${kept.id}`,
        );
      }
    })();
  }
  for (const [school, stores] of touched) app.writer.notify(school, [...stores]);
}
