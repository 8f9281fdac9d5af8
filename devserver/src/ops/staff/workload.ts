import type { RequestCtx } from '../../appTypes.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { requireRole } from '../platform/guard.js';
import { type Input, ownRecord } from '../platform/schoolRecords.js';
import { currentTermId } from '../students/studentPage.js';
import { schoolWorkload, teacherWeek } from './teacherWeek.js';
import { trimmedText } from '../platform/input.js';

// How much each teacher teaches in a week, from the approved class timetables, and one
// teacher's week laid out by day. The term only labels the answer: a timetable holds for the
// term it was approved in.

function termOf(ctx: RequestCtx, claims: TokenClaims, term: unknown): string | null {
  if (term === undefined || term === null || term === '')
    return currentTermId(ctx.app, claims.school);
  return ownRecord(ctx, claims.school, 'terms', term, 'Term').id;
}

function schoolWorkloadSummary(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  return {
    term: termOf(ctx, claims, args.term),
    teachers: schoolWorkload(ctx.app, claims.school),
  };
}

function teacherSchedule(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const asked = trimmedText(args.teacherId);
  if (claims.role === 'teacher' && asked && asked !== claims.sub)
    throw forbidden('Teachers can only read their own schedule.');
  const id = claims.role === 'teacher' ? claims.sub : asked;
  if (!id) throw badInput('Choose a teacher.');
  const teacher = ownRecord(ctx, claims.school, 'teachers', id, 'Teacher');
  return teacherWeek(ctx.app, claims.school, teacher, termOf(ctx, claims, args.term));
}

export const workloadFields = {
  query: {
    schoolWorkloadSummary: { type: 'SchoolWorkloadSummary', resolve: schoolWorkloadSummary },
    teacherSchedule: { type: 'TeacherSchedule', resolve: teacherSchedule },
  },
} satisfies Record<'query', RootFields<RequestCtx>>;
