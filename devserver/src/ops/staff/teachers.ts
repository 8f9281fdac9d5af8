import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { classSectionFields } from '../setup/classSections.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { teacherPasswordUpdate, updateOwnTeacher } from './ownTeacherRecord.js';
import { subjectAssignmentShapeRule, subjectAssignmentWriteRule } from '../setup/subjects.js';
import { enforce, writeAttempt } from '../../rules/writeRule.js';
import {
  detailOf,
  emailFor,
  initialPassword,
  ownRecord,
  pickFields,
  pointingAt,
  staffWriteRule,
  TEACHER_FIELDS,
  type Input,
} from './staffRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { subjectCountOf } from './teacherSubjects.js';

// The administrator's teacher records and their subject assignments; a teacher reaches only the
// own record's settings through `updateTeacher`.

const levels = (v: unknown): number[] =>
  Array.isArray(v) ? v.map(Number).filter((n) => Number.isInteger(n) && n >= 0) : [];

/** Makes the teacher the class teacher of the section (or of none), as the Classes page does. */
function setClassTeacher(
  ctx: RequestCtx,
  school: string,
  teacher: StoredRecord,
  section: string | null,
) {
  const setTeacher = classSectionFields.mutation.setClassTeacher.resolve;
  if (section) {
    setTeacher({ classSection: section, teacher: teacher.id }, ctx, undefined as never);
    return;
  }
  for (const held of pointingAt(ctx.app, 'class_sections', school, 'classTeacher', teacher.id))
    setTeacher({ classSection: held.id, teacher: null }, ctx, undefined as never);
}

async function createTeacher(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const app = ctx.app;
  const fields = pickFields(input, TEACHER_FIELDS);
  enforce(
    staffWriteRule,
    writeAttempt(app, claims, 'teachers', 'create', null, {
      ...fields,
      email: (input.email ?? null) as Json,
    }),
  );
  const email = emailFor(app, 'teachers', input.email, null)!;
  const subjects = Array.isArray(input.subjects) ? input.subjects.map(objectInput) : [];
  const subjectIds = subjects.map((s) => {
    const subject = trimmedText(s.id);
    enforce(
      subjectAssignmentShapeRule,
      writeAttempt(app, claims, 'subject_assignments', 'create', null, {
        subject,
        teacher: null,
        classes: (s.classes ?? []) as Json,
      }),
    );
    return subject;
  });
  if (new Set(subjectIds).size !== subjectIds.length)
    throw badInput('The same subject is assigned more than once.');
  const saved = app.writer.create('teachers', claims.school, {
    employmentType: 'FULL_TIME',
    permissions: [],
    ...fields,
    email,
    staffType: 'TEACHER',
    role: 'teacher',
    // Added by the administrator, so already approved: the account can sign in at once.
    status: 'APPROVED',
    isActive: true,
  });
  subjects.forEach((s, i) =>
    app.writer.create('subject_assignments', claims.school, {
      subject: subjectIds[i],
      teacher: saved.id,
      classes: levels(s.classes),
    }),
  );
  await app.credentials.set(saved.id, 'teacher', email, initialPassword(saved.data.lastName));
  app.writer.notify(claims.school, ['teachers', 'subject_assignments']);
  return saved.data;
}

async function updateTeacher(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  if (claims.role === 'teacher') return updateOwnTeacher(input, ctx, claims);
  const app = ctx.app;
  const rec = ownRecord(app, 'teachers', claims.school, input.id);
  const patch = pickFields(input, TEACHER_FIELDS);
  enforce(
    staffWriteRule,
    writeAttempt(app, claims, 'teachers', 'update', rec, {
      ...patch,
      ...(input.email === undefined ? {} : { email: input.email as Json }),
    }),
  );
  const email = emailFor(app, 'teachers', input.email, rec.id);
  if (email !== undefined) patch.email = email;
  const stores = ['teachers'];
  if (input.class !== undefined) {
    const section = input.class === null || input.class === '' ? null : trimmedText(input.class);
    setClassTeacher(ctx, claims.school, rec, section);
    patch.classTeacher = section !== null;
    stores.push('class_sections');
  }
  const saved = app.writer.update(app.records.get('teachers', rec.id) ?? rec, patch);
  if (email !== undefined) app.credentials.changeEmail(saved.id, email);
  app.writer.notify(claims.school, stores);
  return saved.data;
}

/** The teacher with the relations only the detail read carries. */
function teacherDetail(app: App, rec: StoredRecord): RecordData {
  const school = rec.school ?? '';
  const data = detailOf(app, rec);
  const subjects = pointingAt(app, 'subject_assignments', school, 'teacher', rec.id);
  const section = pointingAt(app, 'class_sections', school, 'classTeacher', rec.id)[0];
  const attendance = pointingAt(app, 'staff_attendance', school, 'staff', rec.id);
  return {
    ...data,
    subjects: subjects.map((s) => s.data) as Json,
    noOfSubjects: subjectCountOf(rec.data.subjects),
    class: section ? section.id : null,
    classTeacher: !!section,
    attendanceRecords: attendance.map((a) => a.data) as Json,
  };
}

function createAssignment(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const app = ctx.app;
  const teacher = ownRecord(app, 'teachers', claims.school, input.teacher);
  const subject = trimmedText(input.subject);
  // The rule a pushed assignment meets: a subject of the school, held once, class levels only.
  enforce(
    subjectAssignmentWriteRule,
    writeAttempt(app, claims, 'subject_assignments', 'create', null, {
      subject,
      teacher: teacher.id,
      classes: (input.classes ?? []) as Json,
    }),
  );
  const saved = app.writer.create('subject_assignments', claims.school, {
    subject,
    teacher: teacher.id,
    classes: levels(input.classes),
  });
  app.writer.notify(claims.school, ['subject_assignments', 'teachers']);
  return saved.data;
}

function liveAssignment(ctx: RequestCtx, school: string, id: unknown) {
  const rec = ctx.app.records.get('subject_assignments', trimmedText(id));
  if (!rec || rec.deleted || rec.school !== school) throw notFound('No such subject assignment.');
  return rec;
}

export const teacherFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    teacher: {
      type: 'Teacher',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin', 'teacher');
        if (claims.role === 'teacher' && trimmedText(args.id) !== claims.sub)
          throw notFound('This teacher could not be found.');
        return teacherDetail(ctx.app, ownRecord(ctx.app, 'teachers', claims.school, args.id));
      },
    },
  },
  mutation: {
    createTeacher: { type: 'Teacher', resolve: createTeacher },
    updateTeacher: { type: 'Teacher', resolve: updateTeacher },
    teacherPasswordUpdate: { type: 'ActionResult', resolve: teacherPasswordUpdate },
    createSubjectAssignment: { type: 'SubjectAssignment', resolve: createAssignment },
    updateSubjectAssignment: {
      type: 'SubjectAssignment',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const input = objectInput(args.input);
        const rec = liveAssignment(ctx, claims.school, input.id);
        const sent: RecordData =
          input.classes === undefined ? {} : { classes: input.classes as Json };
        enforce(
          subjectAssignmentWriteRule,
          writeAttempt(ctx.app, claims, 'subject_assignments', 'update', rec, sent),
        );
        const saved = ctx.app.writer.update(rec, { classes: levels(input.classes) });
        ctx.app.writer.notify(claims.school, ['subject_assignments']);
        return saved.data;
      },
    },
    deleteSubjectAssignment: {
      type: 'DeleteResult',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const rec = liveAssignment(ctx, claims.school, args.id);
        ctx.app.writer.remove(rec);
        ctx.app.writer.notify(claims.school, ['subject_assignments', 'teachers']);
        return { success: true, message: 'Subject removed', id: rec.id };
      },
    },
  },
};
