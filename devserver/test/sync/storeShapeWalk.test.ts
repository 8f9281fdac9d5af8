/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// Every store's shape holds on the push: for each declared store, each field the shape keeps
// non-null is pushed as null and each unique key is pushed as a twin of another record's (the
// same values written as the key's comparison folds them: other case, spaces, a zero-width
// space). The server answers each in words and keeps nothing a computer's table could not hold.
import { describe, expect, it } from 'vitest';
import { STORE_OPERATIONS_BY_ROLE } from '@tvh/common/stores/storeOperations';
import { STORE_TABLES } from '@tvh/common/stores/storeCatalogue';
import {
  STORE_SHAPES,
  requiredFieldNames,
  keysOfShape,
  uniqueKeyValues,
} from '@tvh/common/stores/storeKeys';
import type { FieldShape, StoreShape, UniqueKeyShape } from '@tvh/common/stores/storeShape';
import { hasPeriodKey } from '../../src/sync/periodKeys.js';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';

/** Stores no client pushes: their operations write them, and the operations' tests hold them. */
const NOT_PUSHED = ['period_attendance', 'staff_duties'];

interface Pusher {
  role: 'admin' | 'teacher';
  store: string;
  operation: string;
}

function pusherOf(table: string): Pusher | null {
  for (const role of ['admin', 'teacher'] as const) {
    const op = STORE_OPERATIONS_BY_ROLE[role].find(
      (o) => o.push && STORE_TABLES.get(o.store) === table,
    );
    if (op) return { role, store: op.store, operation: op.push! };
  }
  return null;
}

const hexId = (n: number) => `f${String(n).padStart(23, '0')}`;

/** A value of the field's type; `n` tells two records' values apart. */
function valueOf(shape: FieldShape, n: number): unknown {
  const type = shape.type;
  switch (type.kind) {
    case 'ref':
      return hexId(n);
    case 'enum':
      return type.values[n % type.values.length];
    case 'whole':
    case 'number':
      return 2020 + n;
    case 'boolean':
      return n % 2 === 0;
    case 'date':
      return `2026-01-${String(5 + n).padStart(2, '0')}`;
    case 'dateTime':
      return `2026-01-${String(5 + n).padStart(2, '0')}T08:00:00.000Z`;
    case 'json':
      return { n };
    default:
      return `Alpha ${n}`;
  }
}

/** A record giving every field the shape requires, and the key fields, a value. */
function recordOf(shape: StoreShape, n: number): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const [name, field] of Object.entries(shape.fields))
    if (field.notNull && field.default === undefined) out[name] = valueOf(field, n);
  for (const key of shape.unique ?? [])
    for (const name of key.fields) out[name] = valueOf(shape.fields[name], n);
  return out;
}

/** The key's values of record `n` as a twin writes them: alike only under the key's comparison. */
function twinOf(shape: StoreShape, key: UniqueKeyShape, n: number): Record<string, unknown> {
  const folds = new Set(key.normalise ?? []);
  const out: Record<string, unknown> = {};
  for (const name of key.fields) {
    let value = valueOf(shape.fields[name], n);
    if (shape.fields[name].type.kind === 'text') {
      let text = String(value);
      if (folds.has('caseFold')) text = text.toUpperCase();
      if (folds.has('invisible')) text = text.replace(' ', '\u200B ');
      if (folds.has('trim')) text = ` ${text}  `;
      value = text;
    }
    out[name] = value;
  }
  return out;
}

const walked = [...STORE_SHAPES].filter(([table]) => !NOT_PUSHED.includes(table));

describe('every store’s shape on the push', () => {
  const s = useServer({ storableOnly: false });

  it('walks every declared store but those no client pushes', () => {
    expect(walked.length).toBeGreaterThan(60);
    expect(walked.filter(([table]) => !pusherOf(table)).map(([t]) => t)).toEqual([]);
    expect(NOT_PUSHED.filter((t) => STORE_SHAPES.has(t) && pusherOf(t))).toEqual([]);
  });

  let schools = 0;

  async function school(table: string, shape: StoreShape) {
    schools += 1;
    const seeded: any = await s.client.seed({
      school: { email: `admin${schools}@school.test`, password: 'adminpass', name: 'Hill Top' },
      teachers: [{ email: `ada${schools}@school.test`, password: 'teachpass' }],
      records: { [table]: [recordOf(shape, 1), recordOf(shape, 2)] },
    });
    const pusher = pusherOf(table)!;
    const teacher = seeded.teachers[0];
    const token = pusher.role === 'admin' ? seeded.school.token : teacher.token;
    const auth =
      pusher.role === 'admin'
        ? { id: seeded.school.id, type: 'admin' }
        : { id: teacher.id, type: 'teacher' };
    const [first, second] = seeded.records[table] as string[];
    const sendUpdate = (id: string, data: Record<string, unknown>) =>
      push(s.client, pusher.operation, token, auth, pusher.store, [
        { changeId: changeId(), id, operation: 'update', data },
      ]);
    const live = async () =>
      ((await s.client.control('GET', `/records?store=${table}`)) as any).records.filter(
        (r: any) => !r._deleted,
      ) as Record<string, unknown>[];
    return { first, second, sendUpdate, live };
  }

  /** A refusal people can read: a sentence, not a database's message. */
  const expectRefusedInWords = (result: any, id: string) => {
    expect(result.conflicts.map((c: any) => [c.id, c.kind])).toEqual([[id, 'REJECTED']]);
    expect(result.conflicts[0].reason).toMatch(/^["A-Z][^\n]* [^\n]*$/);
    expect(result.conflicts[0].reason).not.toMatch(/constraint|SQLITE|undefined|null\b/i);
  };

  it.each(walked)('%s: each non-null field pushed as null is refused', async (table, shape) => {
    const keys = keysOfShape(shape);
    const fields = [...(keys.required ?? []), ...(keys.nonNull ?? [])].map(requiredFieldNames);
    const { first, sendUpdate, live } = await school(table, shape);
    for (const names of fields) {
      // A value carried inside another field (`assignedTo.model`) has no null of its own to send.
      const sent = Object.fromEntries(names.filter((n) => !n.includes('.')).map((n) => [n, null]));
      const result = await sendUpdate(first, sent);
      expectRefusedInWords(result, first);
      const kept = (await live()).find((r) => r.id === first)!;
      for (const name of Object.keys(sent))
        expect([table, name, kept[name]]).not.toEqual([table, name, null]);
    }
  });

  const keyed = walked.filter(([, shape]) => (shape.unique ?? []).length > 0);

  it.each(keyed)('%s: each unique key pushed as a twin is refused', async (table, shape) => {
    for (const key of shape.unique ?? []) {
      const { first, second, sendUpdate, live } = await school(table, shape);
      const result = await sendUpdate(second, twinOf(shape, key, 1));
      // A store kept once per period takes a second record of a period as the first's next
      // version; any other store refuses the twin in words.
      if (!hasPeriodKey(table)) expectRefusedInWords(result, second);
      const holders = (await live()).filter((r) =>
        uniqueKeyValues(table, r).some(
          (v) =>
            v.key === key &&
            uniqueKeyValues(table, recordOf(shape, 1)).some((w) => w.value === v.value),
        ),
      );
      expect(holders.map((r) => r.id)).toEqual([first]);
    }
  });
});
