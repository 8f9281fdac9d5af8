import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { requirePermission } from '../staff/staffPermission.js';
import { recordObject } from '../platform/input.js';

// The school's fee types: named kinds of payment, kept in the school record's `feeTypes`. The
// name is the key that payments, invoice lines and the fees structure carry, so a rename reaches
// all of them at once.

interface FeeType {
  name: string;
  isVisible: boolean;
  order: number;
}

function schoolOf(ctx: RequestCtx, school: string): StoredRecord {
  const rec = ctx.app.records.get('schools', school);
  if (!rec || rec.deleted) throw notFound('School not found.');
  return rec;
}

function typesOf(school: StoredRecord): FeeType[] {
  return (Array.isArray(school.data.feeTypes) ? school.data.feeTypes : [])
    .map(recordObject)
    .filter((t) => typeof t.name === 'string' && t.name !== '')
    .map((t, i) => ({
      name: t.name as string,
      isVisible: t.isVisible !== false,
      order: typeof t.order === 'number' ? t.order : i,
    }))
    .sort((a, b) => a.order - b.order);
}

const shaped = (list: FeeType[]) => list.map((t) => ({ __typename: 'FeeType', ...t }));

/** Two names for one fee type when they differ only in capitals or spaces around them. */
const sameName = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();

function nameOf(v: unknown, what: string): string {
  const name = typeof v === 'string' ? v.trim() : '';
  if (!name) throw badInput(`Give the ${what} a name.`);
  if (name.length > 60) throw badInput('A fee type name can have at most 60 characters.');
  return name;
}

function save(ctx: RequestCtx, school: StoredRecord, list: FeeType[]) {
  ctx.app.writer.update(school, { feeTypes: list as unknown as RecordData[] });
  ctx.app.writer.notify(school.id, ['school']);
  return shaped(list);
}

function getFeeTypes(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['MANAGE_FINANCES']);
  const list = typesOf(schoolOf(ctx, claims.school));
  return shaped(args.includeHidden === true ? list : list.filter((t) => t.isVisible));
}

function addFeeType(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const school = schoolOf(ctx, claims.school);
  const name = nameOf(recordObject(args.input).name, 'fee type');
  const list = typesOf(school);
  if (list.some((t) => sameName(t.name, name)))
    throw badInput(`There is already a fee type called "${name}".`);
  const order = list.reduce((max, t) => Math.max(max, t.order + 1), 0);
  return save(ctx, school, [...list, { name, isVisible: true, order }]);
}

/** The fees structure's amounts under a new key; an amount already under it is kept. */
function renamedAmounts(structure: unknown, from: string, to: string): RecordData {
  const out: RecordData = { ...recordObject(structure) };
  for (const period of ['termly', 'annual']) {
    const amounts = recordObject(out[period]);
    if (!(from in amounts)) continue;
    const { [from]: moved, ...rest } = amounts;
    out[period] = { ...rest, [to]: rest[to] ?? moved };
  }
  return out;
}

function renameFeeType(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const school = schoolOf(ctx, claims.school);
  const input = recordObject(args.input);
  const oldName = typeof input.oldName === 'string' ? input.oldName : '';
  const newName = nameOf(input.newName, 'fee type');
  const list = typesOf(school);
  const found = list.find((t) => t.name === oldName);
  if (!found) throw notFound(`There is no fee type called "${oldName}".`);
  if (newName === oldName) return shaped(list);
  if (list.some((t) => t !== found && sameName(t.name, newName)))
    throw badInput(`There is already a fee type called "${newName}".`);

  const { writer, records } = ctx.app;
  for (const pay of records.list('payments', { school: school.id }))
    if (!pay.deleted && pay.data.paymentType === oldName)
      writer.update(pay, { paymentType: newName });
  for (const inv of records.list('invoices', { school: school.id })) {
    const items = Array.isArray(inv.data.items) ? inv.data.items.map(recordObject) : [];
    if (inv.deleted || !items.some((i) => i.description === oldName)) continue;
    writer.update(inv, {
      items: items.map((i) => (i.description === oldName ? { ...i, description: newName } : i)),
    });
  }
  writer.update(school, {
    feesStructure: renamedAmounts(school.data.feesStructure, oldName, newName),
  });
  writer.notify(school.id, ['payments', 'invoices']);
  return save(
    ctx,
    schoolOf(ctx, claims.school),
    list.map((t) => (t === found ? { ...t, name: newName } : t)),
  );
}

function setFeeTypeVisibility(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const school = schoolOf(ctx, claims.school);
  if (typeof args.isVisible !== 'boolean') throw badInput('isVisible must be true or false.');
  const list = typesOf(school);
  if (!list.some((t) => t.name === args.name))
    throw notFound(`There is no fee type called "${String(args.name)}".`);
  return save(
    ctx,
    school,
    list.map((t) => (t.name === args.name ? { ...t, isVisible: args.isVisible as boolean } : t)),
  );
}

export const feeTypeFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: { feeTypes: { type: 'FeeType', resolve: getFeeTypes } },
  mutation: {
    addFeeType: { type: 'FeeType', resolve: addFeeType },
    renameFeeType: { type: 'FeeType', resolve: renameFeeType },
    setFeeTypeVisibility: { type: 'FeeType', resolve: setFeeTypeVisibility },
  },
};
