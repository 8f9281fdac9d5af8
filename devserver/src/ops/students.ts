import type { RequestCtx } from '../appTypes.js';
import { badInput } from '../graphql/errors.js';
import type { RootFields } from '../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../records.js';
import { idOf, ownRecord } from './classSections.js';
import { requireOwnSchool, requireRole } from './guard.js';
import { requirePermission } from './staffPermission.js';

// Registration and editing of a student record. The student's `class` is a class section;
// that section's `students` list follows the student when it moves.

type Input = Record<string, unknown>;

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

/** Fields a client never sets through these forms. */
const KEPT_BY_SERVER = new Set(['id', '_id', 'school', 'version', 'createdAt', 'updatedAt']);

function fieldsOf(input: Input): RecordData {
  const out: RecordData = {};
  for (const [k, v] of Object.entries(input)) if (!KEPT_BY_SERVER.has(k)) out[k] = v as Json;
  return out;
}

function refuseTakenStudentId(ctx: RequestCtx, school: string, studentId: string, self?: string) {
  const wanted = studentId.toLowerCase();
  const taken = ctx.app.records
    .list('students', { school })
    .some((s) => s.id !== self && text(s.data.studentId).toLowerCase() === wanted);
  if (taken) throw badInput(`A student with student id "${studentId}" already exists.`);
}

function checkSection(ctx: RequestCtx, school: string, section: unknown): string | null {
  const id = idOf(section);
  if (!id) return null;
  return ownRecord(ctx, school, 'class_sections', id, 'Class section').id;
}

const idList = (v: unknown): string[] =>
  (Array.isArray(v) ? v : []).map(idOf).filter((x): x is string => !!x);

/** Moves the student's id from the old section's list to the new one's. */
function followSection(ctx: RequestCtx, student: string, from: string | null, to: string | null) {
  if (from === to) {
    if (!to) return;
    const section = ctx.app.records.get('class_sections', to);
    if (section && !idList(section.data.students).includes(student))
      ctx.app.writer.update(section, { students: [...idList(section.data.students), student] });
    return;
  }
  const old = from ? ctx.app.records.get('class_sections', from) : null;
  if (old && !old.deleted)
    ctx.app.writer.update(old, {
      students: idList(old.data.students).filter((id) => id !== student),
    });
  const next = to ? ctx.app.records.get('class_sections', to) : null;
  if (next && !next.deleted && !idList(next.data.students).includes(student))
    ctx.app.writer.update(next, { students: [...idList(next.data.students), student] });
}

function requireNames(fields: RecordData) {
  const missing = ['firstName', 'lastName', 'studentId'].filter((k) => !text(fields[k]));
  if (missing.length) throw badInput(`Send ${missing.join(', ')}.`);
}

function createStudent(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['MANAGE_ADMISSIONS']);
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  const fields = fieldsOf(input);
  requireNames(fields);
  refuseTakenStudentId(ctx, claims.school, text(fields.studentId));
  const section = checkSection(ctx, claims.school, fields.class);
  const student = ctx.app.writer.create('students', claims.school, {
    status: 'ACTIVE',
    isActive: true,
    behavioralPoints: 100,
    ...fields,
    class: section,
  });
  followSection(ctx, student.id, null, section);
  ctx.app.writer.notify(claims.school, ['students', 'class_sections']);
  return student.data;
}

function updateStudent(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['MANAGE_STUDENTS']);
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  const existing: StoredRecord = ownRecord(ctx, claims.school, 'students', input.id, 'Student');
  const fields = fieldsOf(input);
  const merged = { ...existing.data, ...fields };
  requireNames(merged);
  if (fields.studentId !== undefined)
    refuseTakenStudentId(ctx, claims.school, text(fields.studentId), existing.id);
  const before = idOf(existing.data.class);
  const section = 'class' in fields ? checkSection(ctx, claims.school, fields.class) : before;
  const saved = ctx.app.writer.update(existing, { ...fields, class: section });
  followSection(ctx, existing.id, before, section);
  ctx.app.writer.notify(claims.school, ['students', 'class_sections']);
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
    .filter((h) => text(h.name))
    .map((h, i) => ({
      points: 0,
      ...h,
      id: text(h.id) || text(h._id) || `${claims.school}-house-${i + 1}`,
      name: text(h.name),
    }));
}

export const studentFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    schoolHouses: { type: 'House', resolve: schoolHouses },
  },
  mutation: {
    createStudent: { type: 'Student', resolve: createStudent },
    updateStudent: { type: 'Student', resolve: updateStudent },
  },
};
