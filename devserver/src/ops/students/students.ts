import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { requirePermission } from '../staff/staffPermission.js';
import { afterWrite, refuseInput, refuseMissing, type WriteRule } from '../../rules/writeRule.js';
import { writes } from '../../rules/fieldChanges.js';
import { schoolRecord } from '../../rules/references.js';
import { trimmedText } from '../platform/input.js';
import type { App } from '../../appTypes.js';
import {
  createChecked,
  updateChecked,
  WriteCall,
  type StoreWrite,
} from '../../rules/storeWrite.js';

// Registration and editing of a student record. The student's `class` is a class section;
// that section's `students` list follows the student when it moves.

type Input = Record<string, unknown>;

/** Fields a client never sets through these forms. */
const KEPT_BY_SERVER = new Set(['id', '_id', 'school', 'version', 'createdAt', 'updatedAt']);

function fieldsOf(input: Input): RecordData {
  const out: RecordData = {};
  for (const [k, v] of Object.entries(input)) if (!KEPT_BY_SERVER.has(k)) out[k] = v as Json;
  return out;
}

/** The registration form asks for all three; an older offline copy may lack the number. */
const FORM_NAMES = ['firstName', 'lastName', 'studentId'];
const NAMES = ['firstName', 'lastName'];

const missingOf = (record: RecordData, names: string[]) =>
  names.filter((k) => !trimmedText(record[k]));

/**
 * A student record: named, in a class section of the school. Its admission number (`studentId`)
 * is the store's unique key, compared as the shape says (case, spaces, invisible characters) on
 * every path: of two computers that registered the same number offline, the second is refused.
 */
export const studentWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, change } = attempt;
  if (action === 'delete') return null;
  const missing = missingOf(afterWrite(attempt), NAMES);
  if (missing.length) return refuseInput(`Send ${missing.join(', ')}.`);
  if (
    writes(attempt, 'class') &&
    idOf(change?.class) &&
    !schoolRecord(app, claims.school, 'class_sections', change?.class)
  )
    return refuseMissing('Class section not found.');
  return null;
};

const sectionOf = (section: unknown): string | null => idOf(section);

const idList = (v: unknown): string[] =>
  (Array.isArray(v) ? v : []).map(idOf).filter((x): x is string => !!x);

/** Moves the student's id from the old section's list to the new one's. */
function followSection(app: App, student: string, from: string | null, to: string | null) {
  if (from === to) {
    if (!to) return;
    const section = app.records.get('class_sections', to);
    if (section && !section.deleted && !idList(section.data.students).includes(student))
      app.writer.update(section, { students: [...idList(section.data.students), student] });
    return;
  }
  const old = from ? app.records.get('class_sections', from) : null;
  if (old && !old.deleted)
    app.writer.update(old, {
      students: idList(old.data.students).filter((id) => id !== student),
    });
  const next = to ? app.records.get('class_sections', to) : null;
  if (next && !next.deleted && !idList(next.data.students).includes(student))
    app.writer.update(next, { students: [...idList(next.data.students), student] });
}

/** Every write of a student record; the sections' student lists follow the student's class. */
export const studentStoreWrite: StoreWrite = {
  rule: studentWriteRule,
  afterSave(call, saved, before) {
    const from = before ? sectionOf(before.data.class) : null;
    followSection(call.app, saved.id, from, sectionOf(saved.data.class));
    call.touched.add('class_sections');
  },
};

function createStudent(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['MANAGE_ADMISSIONS']);
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  const fields = fieldsOf(input);
  const missing = missingOf(fields, FORM_NAMES);
  if (missing.length) throw badInput(`Send ${missing.join(', ')}.`);
  const call = new WriteCall(ctx.app, claims, 'students');
  const student = createChecked(call, studentStoreWrite, {
    status: 'ACTIVE',
    isActive: true,
    behavioralPoints: 100,
    ...fields,
    class: sectionOf(fields.class),
  });
  call.notify();
  return student.data;
}

function updateStudent(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['MANAGE_STUDENTS']);
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  const existing: StoredRecord = ownRecord(ctx, claims.school, 'students', input.id, 'Student');
  const fields = fieldsOf(input);
  const missing = missingOf({ ...existing.data, ...fields }, FORM_NAMES);
  if (missing.length) throw badInput(`Send ${missing.join(', ')}.`);
  const section = 'class' in fields ? sectionOf(fields.class) : idOf(existing.data.class);
  const call = new WriteCall(ctx.app, claims, 'students');
  const saved = updateChecked(call, studentStoreWrite, existing, { ...fields, class: section });
  call.notify();
  return saved.data;
}

/** The school's houses from its record, each with an id the forms can keep. */
function schoolHouses(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireOwnSchool(claims, args.schoolId);
  const school = ctx.app.records.get('schools', claims.school);
  const houses = Array.isArray(school?.data.houses) ? school.data.houses : [];
  return houses
    .filter((h): h is RecordData => !!h && typeof h === 'object' && !Array.isArray(h))
    .filter((h) => trimmedText(h.name))
    .map((h, i) => ({
      points: 0,
      ...h,
      id: trimmedText(h.id) || trimmedText(h._id) || `${claims.school}-house-${i + 1}`,
      name: trimmedText(h.name),
    }));
}

export const studentFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    schoolHouses: { type: 'SchoolHouse', resolve: schoolHouses },
  },
  mutation: {
    createStudent: { type: 'Student', resolve: createStudent },
    updateStudent: { type: 'Student', resolve: updateStudent },
  },
};
