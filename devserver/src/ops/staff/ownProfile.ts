import type { RecordData } from '../../records.js';

// The fields of a teacher's own profile that decide what the teacher may reach, whether the
// account may work at all, and how it signs in. Only the administrator sets them; a teacher's
// push that would change one is refused.

const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object') {
    const o = v as { id?: unknown; _id?: unknown };
    if (typeof o.id === 'string') return o.id;
    if (typeof o._id === 'string') return o._id;
  }
  return null;
};

/** A subject assignment as comparable text: the subject, and its classes when they are given. */
function subjectEntry(entry: unknown): { subject: string | null; classes: string[] | null } {
  if (entry && typeof entry === 'object' && 'subject' in entry) {
    const e = entry as { subject?: unknown; classes?: unknown };
    const classes = Array.isArray(e.classes) ? e.classes.map(idOf).map(String).sort() : null;
    return { subject: idOf(e.subject), classes };
  }
  return { subject: idOf(entry), classes: null };
}

function sameSubjects(stored: unknown, sent: unknown): boolean {
  const mine = (Array.isArray(stored) ? stored : []).map(subjectEntry);
  const theirs = (Array.isArray(sent) ? sent : []).map(subjectEntry);
  const ids = (list: typeof mine) => JSON.stringify(list.map((e) => e.subject).sort());
  if (ids(mine) !== ids(theirs)) return false;
  // A client that keeps only the subject ids sends no classes; when it does send them, they
  // must be the ones the administrator set.
  return theirs.every((t) => {
    if (t.classes === null) return true;
    const m = mine.find((x) => x.subject === t.subject);
    return JSON.stringify(m?.classes ?? []) === JSON.stringify(t.classes);
  });
}

function canonical(value: unknown): string {
  if (Array.isArray(value)) return `[${value.map(canonical).join(',')}]`;
  if (value && typeof value === 'object')
    return `{${Object.keys(value)
      .sort()
      .map((k) => `${JSON.stringify(k)}:${canonical((value as RecordData)[k])}`)
      .join(',')}}`;
  return JSON.stringify(value ?? null);
}

type Same = (stored: unknown, sent: unknown) => boolean;
const sameRef: Same = (a, b) => idOf(a) === idOf(b);
const sameValue: Same = (a, b) => canonical(a) === canonical(b);

/** Access fields with the comparison that tells whether a sent value changes them. */
const ACCESS_FIELDS: Record<string, Same> = {
  effectivePermissions: sameValue,
  permissions: sameValue,
  classSection: sameRef,
  classSectionId: sameRef,
  class: sameRef,
  classId: sameRef,
  subjects: sameSubjects,
  role: sameValue,
  school: sameRef,
  schoolId: sameRef,
  status: sameValue,
  isActive: sameValue,
  staffType: sameValue,
  // The sign-in address: changing it would move the account.
  email: sameValue,
};

/**
 * Splits a teacher's change of their own profile: the access fields it would change (to refuse
 * it) and the fields to save, without access fields that it sends unchanged (a client's copy may
 * hold them in a shorter form that must not replace the stored one).
 */
export function ownProfileChange(
  stored: RecordData,
  fields: RecordData,
): { changed: string[]; toSave: RecordData } {
  const changed: string[] = [];
  const toSave: RecordData = {};
  for (const [field, value] of Object.entries(fields)) {
    const same = ACCESS_FIELDS[field];
    if (!same) toSave[field] = value;
    else if (!same(stored[field], value)) changed.push(field);
  }
  return { changed, toSave };
}
