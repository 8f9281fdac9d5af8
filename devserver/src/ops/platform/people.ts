import type { RequestCtx } from '../../context.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { requireAuth } from './guard.js';
import { trimmedText } from './input.js';

// The person picker's search over the caller's school: staff (teachers and non-teaching staff)
// and students, matched on their names, student id or e-mail.

const LIMIT = 20;

const words = (v: string) =>
  v
    .toLowerCase()
    .split(/\s+/)
    .filter(Boolean)
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join(' ');

const label = (v: string) => words(v.replace(/_/g, ' '));

function nameOf(rec: StoredRecord): string {
  return words(`${trimmedText(rec.data.firstName)} ${trimmedText(rec.data.lastName)}`);
}

export function person(rec: StoredRecord) {
  const d = rec.data;
  if (rec.store === 'students') {
    return {
      id: rec.id,
      kind: 'STUDENT',
      name: nameOf(rec),
      detail: trimmedText(d.studentId) || null,
    };
  }
  const role =
    rec.store === 'teachers' ? 'Teacher' : label(trimmedText(d.role)) || 'Non-teaching staff';
  return { id: rec.id, kind: 'STAFF', name: nameOf(rec), detail: role };
}

function matches(rec: StoredRecord, needle: string): boolean {
  const d = rec.data;
  const first = trimmedText(d.firstName);
  const last = trimmedText(d.lastName);
  return [
    `${first} ${last}`,
    `${last} ${first}`,
    trimmedText(d.studentId),
    trimmedText(d.email),
  ].some((v) => v.toLowerCase().includes(needle));
}

const STORES: Record<string, string[]> = {
  STAFF: ['teachers', 'non_teaching_staff'],
  STUDENT: ['students'],
};

export const peopleFields: { query: RootFields<RequestCtx> } = {
  query: {
    schoolPeople: {
      type: 'SchoolPerson',
      resolve: (args, ctx) => {
        const claims = requireAuth(ctx);
        const needle = trimmedText(args.search).toLowerCase();
        const kind = trimmedText(args.kind).toUpperCase();
        if (kind && !STORES[kind]) throw badInput('kind must be STAFF or STUDENT.');
        if (needle.length < 2) return [];
        const stores = kind ? STORES[kind] : [...STORES.STAFF, ...STORES.STUDENT];
        return stores
          .flatMap((store) => ctx.app.records.list(store, { school: claims.school }))
          .filter((rec) => matches(rec, needle))
          .map(person)
          .sort((a, b) => a.name.localeCompare(b.name))
          .slice(0, LIMIT);
      },
    },
  },
};
