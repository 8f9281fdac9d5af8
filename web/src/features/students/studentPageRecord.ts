// The student page's record: the local copy and the server's answer merged field by field.

export type StudentRecordView = Record<string, unknown>;

const present = (v: unknown) => v !== null && v !== undefined;

/**
 * Each field from the server when it has a value there, else the local one; `isActive` counts
 * as true and `status` as ACTIVE when neither says; a local exam paper id reads as {id}.
 */
export function mergeStudentRecord(
  local: StudentRecordView | null,
  server: StudentRecordView | null,
): StudentRecordView | null {
  if (!local && !server) return null;
  const out: StudentRecordView = { ...(local ?? {}) };
  for (const [key, value] of Object.entries(server ?? {})) if (present(value)) out[key] = value;
  out.awards = present(server?.awards) ? server!.awards : local?.awards;
  if (!present(out.isActive)) out.isActive = true;
  else out.isActive = out.isActive !== false && out.isActive !== 0;
  if (!present(out.status) || out.status === '') out.status = 'ACTIVE';
  if (!present(out.externalExamType) && present(local?.externalExamTypeId))
    out.externalExamType = { id: local!.externalExamTypeId };
  return out;
}

const isObject = (v: unknown): v is Record<string, unknown> =>
  !!v && typeof v === 'object' && !Array.isArray(v);

/** The section of the record: the view's and the server's `class` object, or a bare id. */
export function sectionOf(record: StudentRecordView): Record<string, unknown> {
  if (isObject(record.class)) return record.class;
  return {};
}

const SERVER_ID = /^[0-9a-f]{24}$/;

/** Only a record the server has numbered has consents on the server. */
export function isServerStudentId(id: unknown): boolean {
  return typeof id === 'string' && SERVER_ID.test(id);
}

/** "Not set" for an empty value; lists joined with ", ". */
export function shown(value: unknown): string {
  if (Array.isArray(value)) {
    const parts = value
      .map((v) => (isObject(v) ? (v.name ?? '') : v))
      .map((v) => String(v ?? '').trim())
      .filter(Boolean);
    return parts.length ? parts.join(', ') : 'Not set';
  }
  if (value === null || value === undefined) return 'Not set';
  const text = String(value).trim();
  return text ? text : 'Not set';
}
