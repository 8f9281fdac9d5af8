import type { RequestCtx } from '../appTypes.js';
import { badInput } from '../graphql/errors.js';
import type { RootFields } from '../graphql/execute.js';
import type { StoredRecord } from '../records.js';
import { requireRole } from './guard.js';
import { requirePermission } from './staffPermission.js';

// Each class's common grade level (Grade 1: a child's first year of primary school), worked out
// from the class name unless the school corrected it. The correction is kept on the class.

const NAMED_LEVELS: readonly [RegExp, (n: number) => number][] = [
  [/^(?:basic|primary|grade|year|class|p)\s*(\d{1,2})$/, (n) => n],
  [/^(?:jss|jhs|js)\s*(\d)$/, (n) => 6 + n],
  [/^(?:sss|shs|ss)\s*(\d)$/, (n) => 9 + n],
];
const EARLY_YEARS = /^(?:kg|kindergarten|nursery|creche|crèche|pre-?school|reception)\b/;

/** The level a class name reads as; null when the name says nothing known. */
export function automaticGradeLevel(className: string): number | null {
  const name = className.trim().toLowerCase().replace(/\s+/g, ' ');
  if (EARLY_YEARS.test(name)) return 0;
  for (const [pattern, level] of NAMED_LEVELS) {
    const m = pattern.exec(name);
    if (m) return Math.min(12, level(Number(m[1])));
  }
  return null;
}

const correctedOf = (cls: StoredRecord) =>
  typeof cls.data.gradeLevel === 'number' ? cls.data.gradeLevel : null;

/** The school's classes in their order in the school (retired ones are not taught any more). */
function classesOf(ctx: RequestCtx, school: string): StoredRecord[] {
  return ctx.app.records
    .list('classes', { school })
    .filter((c) => !c.deleted && c.data.status !== 'RETIRED')
    .sort((a, b) => Number(a.data.classNum ?? 0) - Number(b.data.classNum ?? 0));
}

function rows(classes: StoredRecord[]) {
  return classes.map((cls, index) => {
    const className = typeof cls.data.name === 'string' ? cls.data.name : '';
    const automatic = automaticGradeLevel(className);
    const corrected = correctedOf(cls);
    return {
      __typename: 'SchoolGradeLevel',
      index,
      className,
      gradeLevel: corrected ?? automatic,
      automatic,
      corrected: corrected !== null,
    };
  });
}

function schoolGradeLevels(_args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['MANAGE_CLASSES']);
  return rows(classesOf(ctx, claims.school));
}

function setSchoolGradeLevels(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const classes = classesOf(ctx, claims.school);
  const levels = args.levels;
  if (!Array.isArray(levels) || levels.length !== classes.length)
    throw badInput(`Give one level for each of the ${classes.length} classes.`);
  for (const level of levels)
    if (level !== null && !(Number.isInteger(level) && level >= 0 && level <= 12))
      throw badInput('A grade level must be a whole number from 0 to 12, or automatic.');
  // Every level is checked before any class changes, so a bad entry changes nothing.
  classes.forEach((cls, i) => {
    const level = levels[i] as number | null;
    if (correctedOf(cls) !== level) ctx.app.writer.update(cls, { gradeLevel: level });
  });
  ctx.app.writer.notify(claims.school, ['classes']);
  return rows(classesOf(ctx, claims.school));
}

export const gradeLevelFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: { schoolGradeLevels: { type: 'SchoolGradeLevel', resolve: schoolGradeLevels } },
    mutation: {
      setSchoolGradeLevels: { type: 'SchoolGradeLevel', resolve: setSchoolGradeLevels },
    },
  };
