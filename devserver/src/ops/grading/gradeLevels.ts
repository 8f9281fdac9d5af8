import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { requirePermission } from '../staff/staffPermission.js';
import { enforce, refuseInput, type WriteRule, writeAttempt } from '../../rules/writeRule.js';
import { writes } from '../../rules/fieldChanges.js';
import { refOf } from '../../rules/references.js';
import { trimmedText } from '../platform/input.js';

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

const levelProblem = (level: unknown) =>
  level === null || (Number.isInteger(level) && (level as number) >= 0 && (level as number) <= 12)
    ? null
    : refuseInput('A grade level must be a whole number from 0 to 12, or automatic.');

/**
 * A class: named, with a grade level from 0 to 12 (or automatic), and kept while any section
 * of it is: a section without its class would be lost from every class list.
 */
export const classWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, id, change } = attempt;
  if (action === 'delete') {
    const held = app.records
      .list('class_sections', { school: claims.school })
      .some((s) => refOf(s.data.class) === id);
    return held ? refuseInput('This class still has sections. Remove them first.') : null;
  }
  if ((action === 'create' || writes(attempt, 'name')) && !trimmedText(change?.name))
    return refuseInput('Give the class a name.');
  return writes(attempt, 'gradeLevel') ? levelProblem(change?.gradeLevel) : null;
};

function setSchoolGradeLevels(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const classes = classesOf(ctx, claims.school);
  const levels = args.levels;
  if (!Array.isArray(levels) || levels.length !== classes.length)
    throw badInput(`Give one level for each of the ${classes.length} classes.`);
  classes.forEach((cls, i) =>
    enforce(
      classWriteRule,
      writeAttempt(ctx.app, claims, 'classes', 'update', cls, { gradeLevel: levels[i] }),
    ),
  );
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
