// The record a staff detail page shows: the local copy, with the server's values winning
// field by field wherever the server has one.

type Rec = Record<string, unknown>;

const present = (v: unknown) => v !== null && v !== undefined;

export function mergeStaffRecord(
  local: Rec | null | undefined,
  server: Rec | null | undefined,
): Rec | null {
  if (!local && !server) return null;
  const out: Rec = { ...(local ?? {}) };
  for (const [key, value] of Object.entries(server ?? {})) if (present(value)) out[key] = value;
  return out;
}

/** A list from the merged record, else the local one, else empty. */
export function listOf(merged: Rec | null, local: Rec | null | undefined, key: string): Rec[] {
  for (const source of [merged, local]) {
    const v = source?.[key];
    if (Array.isArray(v)) return v as Rec[];
  }
  return [];
}

/** The fields of a server teacher kept on this computer. */
export const pickTeacherForDB = (t: Rec): Rec =>
  pick(t, [
    'id',
    'firstName',
    'lastName',
    'email',
    'phone',
    'dob',
    'sex',
    'role',
    'status',
    'isActive',
    'department',
    'specialization',
    'employmentType',
    'employmentDate',
    'qualification',
    'salary',
    'experienceYears',
    'createdAt',
    'updatedAt',
    'address',
    'emergencyContact',
    'bankDetails',
    'validId',
    'certifications',
    'assignedDuties',
    'permissions',
    'school',
  ]);

/** The fields of a server non-teaching staff member kept on this computer. */
export const pickStaffForDB = (s: Rec): Rec =>
  pick(s, [
    'id',
    'firstName',
    'lastName',
    'email',
    'phone',
    'dob',
    'sex',
    'status',
    'isActive',
    'department',
    'shift',
    'role',
    'roleCategory',
    'employmentType',
    'employmentDate',
    'qualification',
    'salary',
    'experienceYears',
    'createdAt',
    'updatedAt',
    'address',
    'emergencyContact',
    'bankDetails',
    'validId',
    'license',
    'certifications',
    'assignedDuties',
    'permissions',
    'school',
    'supervisor',
  ]);

function pick(record: Rec, keys: string[]): Rec {
  const out: Rec = {};
  for (const k of keys) if (record[k] !== undefined) out[k] = record[k];
  // A null e-mail from the server would wipe the one held here; the local one stays.
  if (out.email === null) delete out.email;
  return out;
}
