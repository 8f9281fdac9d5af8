import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { ownRecord } from '../platform/schoolRecords.js';
import { requireRole } from '../platform/guard.js';
import { readerCtx, refusalOf, type WriteRule } from '../../rules/writeRule.js';
import { createRecord, deleteRecord, updateRecord } from '../platform/recordWrites.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { trimmedText } from '../platform/input.js';

// The school's policies and the categories they are filed under. A category is known by its
// name: renaming one moves its policies with it, and hiding one hides it from the readers'
// apps only (the policies keep their category, and administrators still file under it).

type Input = Record<string, unknown>;

const STORE = 'policies';
const CATEGORIES = 'policy_categories';
const CONTENT_TYPES = ['TEXT', 'PDF'];
const MAX_TITLE = 200;
const MAX_NAME = 80;
const MAX_BODY = 500_000;

// ---- categories ------------------------------------------------------------------------------

function categoryRecords(ctx: RequestCtx, school: string): StoredRecord[] {
  return ctx.app.records
    .list(CATEGORIES, { school })
    .filter((c) => !c.deleted)
    .sort((a, b) => Number(a.data.order ?? 0) - Number(b.data.order ?? 0));
}

function categoryList(ctx: RequestCtx, school: string, includeHidden = true) {
  return categoryRecords(ctx, school)
    .map((c, order) => ({
      name: trimmedText(c.data.name),
      isVisible: c.data.isVisible !== false,
      order,
    }))
    .filter((c) => includeHidden || c.isVisible);
}

function categoryName(v: unknown): string {
  const name = trimmedText(v);
  if (!name) throw badInput('Enter a category name.');
  if (name.length > MAX_NAME)
    throw badInput(`A category name can be at most ${MAX_NAME} characters.`);
  return name;
}

const sameName = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();

function findCategory(ctx: RequestCtx, school: string, name: string): StoredRecord | null {
  return categoryRecords(ctx, school).find((c) => sameName(trimmedText(c.data.name), name)) ?? null;
}

function requireCategory(ctx: RequestCtx, school: string, v: unknown): StoredRecord {
  const found = findCategory(ctx, school, categoryName(v));
  if (!found) throw notFound('Category not found.');
  return found;
}

function changed(ctx: RequestCtx, school: string, stores: string[]) {
  ctx.app.writer.notify(school, stores);
  return categoryList(ctx, school);
}

function addPolicyCategory(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const name = categoryName(((args.input ?? {}) as Input).name);
  if (findCategory(ctx, claims.school, name))
    throw badInput(`There is already a category named "${name}".`);
  const order = categoryRecords(ctx, claims.school).length;
  ctx.app.writer.create(CATEGORIES, claims.school, { name, isVisible: true, order });
  return changed(ctx, claims.school, []);
}

function renamePolicyCategory(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = requireCategory(ctx, claims.school, input.oldName);
  const oldName = trimmedText(rec.data.name);
  const newName = categoryName(input.newName);
  const clash = findCategory(ctx, claims.school, newName);
  if (clash && clash.id !== rec.id)
    throw badInput(`There is already a category named "${newName}".`);
  if (newName === oldName) return categoryList(ctx, claims.school);
  ctx.app.writer.update(rec, { name: newName });
  let moved = false;
  for (const policy of ctx.app.records.list(STORE, { school: claims.school })) {
    if (policy.deleted || trimmedText(policy.data.category) !== oldName) continue;
    ctx.app.writer.update(policy, { category: newName });
    moved = true;
  }
  return changed(ctx, claims.school, moved ? [STORE] : []);
}

function setPolicyCategoryVisibility(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = requireCategory(ctx, claims.school, args.name);
  if (typeof args.isVisible !== 'boolean') throw badInput('Say whether the category is visible.');
  ctx.app.writer.update(rec, { isVisible: args.isVisible });
  return changed(ctx, claims.school, []);
}

function reorderPolicyCategories(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const names = ((args.input ?? {}) as Input).names;
  if (!Array.isArray(names)) throw badInput('Send the category names in their new order.');
  const records = categoryRecords(ctx, claims.school);
  const ordered = names.map((n) => requireCategory(ctx, claims.school, n));
  if (
    new Set(ordered.map((r) => r.id)).size !== records.length ||
    ordered.length !== records.length
  )
    throw badInput('Send every category once.');
  ordered.forEach((rec, order) => {
    if (Number(rec.data.order) !== order) ctx.app.writer.update(rec, { order });
  });
  return changed(ctx, claims.school, []);
}

function policyCategories(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  return categoryList(ctx, claims.school, args.includeHidden !== false);
}

// ---- policies --------------------------------------------------------------------------------

function policyRecordFields(
  ctx: RequestCtx,
  school: string,
  input: Input,
  before: RecordData | null,
) {
  const has = (k: string) => input[k] !== undefined;
  const pick = (k: string) => (has(k) ? input[k] : before?.[k]);
  const title = trimmedText(pick('title'));
  if (!title) throw badInput('Enter a policy title.');
  if (title.length > MAX_TITLE) throw badInput(`A title can be at most ${MAX_TITLE} characters.`);
  const category = trimmedText(pick('category'));
  if (!category) throw badInput('Choose a category.');
  const known = findCategory(ctx, school, category);
  if (!known) throw badInput(`There is no category named "${category}".`);
  const contentType = trimmedText(pick('contentType')) || 'TEXT';
  if (!CONTENT_TYPES.includes(contentType)) throw badInput('The content is TEXT or PDF.');
  const bodyHtml = contentType === 'TEXT' ? trimmedText(pick('bodyHtml')) : '';
  const pdfUrl = contentType === 'PDF' ? trimmedText(pick('pdfUrl')) : '';
  if (contentType === 'TEXT' && !bodyHtml) throw badInput('Write the policy text.');
  if (bodyHtml.length > MAX_BODY) throw badInput('The policy text is too long.');
  if (contentType === 'PDF' && !pdfUrl) throw badInput('Upload the policy PDF.');
  const order = pick('order');
  if (order !== undefined && order !== null && !Number.isInteger(order))
    throw badInput('The order is a whole number.');
  const published = pick('isPublished');
  return {
    title,
    category: trimmedText(known.data.name),
    contentType,
    bodyHtml: bodyHtml || null,
    pdfUrl: pdfUrl || null,
    pdfFileName: contentType === 'PDF' ? trimmedText(pick('pdfFileName')) || 'policy.pdf' : null,
    isPublished: published !== false && published !== 0,
    order: (order as number | null | undefined) ?? 0,
  };
}

const POLICY_FIELDS = [
  'title',
  'category',
  'contentType',
  'bodyHtml',
  'pdfUrl',
  'pdfFileName',
  'isPublished',
  'order',
];

/**
 * A policy as its form makes it, filed under one of the school's categories. A write that sends
 * none of the policy's own fields (a bare record) leaves them as they are.
 */
export const policyWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  if (!POLICY_FIELDS.some((k) => k in changed)) return null;
  const school = attempt.claims.school;
  return refusalOf(() =>
    policyRecordFields(readerCtx(attempt.app), school, changed, attempt.before),
  );
};

function createPolicy(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const fields = policyRecordFields(ctx, claims.school, input, null);
  const createdBy = { id: claims.school, model: 'School' };
  return createRecord(ctx, claims, STORE, policyWriteRule, { ...fields, createdBy }).data;
}

function updatePolicy(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = ownRecord(ctx, claims.school, STORE, input.id, 'Policy');
  const fields = policyRecordFields(ctx, claims.school, input, rec.data);
  return updateRecord(ctx, claims, policyWriteRule, rec, fields).data;
}

function deletePolicy(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  return deleteRecord(ctx, claims, STORE, policyWriteRule, args.id, 'Policy');
}

export const policyFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    policyCategories: { type: 'PolicyCategory', resolve: policyCategories },
  },
  mutation: {
    createPolicy: { type: 'Policy', resolve: createPolicy },
    updatePolicy: { type: 'Policy', resolve: updatePolicy },
    deletePolicy: { type: 'DeleteResult', resolve: deletePolicy },
    addPolicyCategory: { type: 'PolicyCategory', resolve: addPolicyCategory },
    renamePolicyCategory: { type: 'PolicyCategory', resolve: renamePolicyCategory },
    setPolicyCategoryVisibility: { type: 'PolicyCategory', resolve: setPolicyCategoryVisibility },
    reorderPolicyCategories: { type: 'PolicyCategory', resolve: reorderPolicyCategories },
  },
};
