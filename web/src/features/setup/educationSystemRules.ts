// A school's own education system, as typed into the builder: assembled from the form's rows
// and checked before anyone can pick it.
import type { EducationSystem } from '../../config/educationSystems';

export interface NamedRow {
  id: string;
  name: string;
}

export interface ComponentRow extends NamedRow {
  percentage: string;
}

export interface CategoryRow extends NamedRow {
  classes: NamedRow[];
}

export interface BuilderForm {
  name: string;
  terms: NamedRow[];
  components: ComponentRow[];
  categories: CategoryRow[];
}

/** How close to 100 the components' percentages must come (rounding in typed decimals). */
export const PERCENT_TOLERANCE = 0.01;

export const sumOf = (values: readonly number[]) => values.reduce((a, b) => a + b, 0);

export const totalsHundred = (sum: number) => Math.abs(sum - 100) <= PERCENT_TOLERANCE;

const percentOf = (text: string) => {
  const value = Number(text);
  return text.trim() !== '' && Number.isFinite(value) ? value : 0;
};

const filled = (rows: readonly NamedRow[]) =>
  rows.map((r) => r.name.trim()).filter((name) => name !== '');

/** The system the form describes; rows without a name are left out. */
export function assembleSystem(form: BuilderForm): EducationSystem {
  const named = form.components.filter((c) => c.name.trim() !== '');
  return {
    system: form.name.trim(),
    terms: filled(form.terms),
    cass: named.map((c) => c.name.trim()),
    cassPercentages: named.map((c) => percentOf(c.percentage)),
    categories: form.categories
      .map((c) => ({ name: c.name.trim(), classes: filled(c.classes) }))
      .filter((c) => c.name !== '' && c.classes.length > 0),
    // Classes of a category left out (no name) stay in the list, so the check below names them.
    classes: form.categories.flatMap((c) => filled(c.classes)),
  };
}

/** The running total the form shows beside "Grading components". */
export function componentTotal(components: readonly ComponentRow[]): number {
  return sumOf(components.filter((c) => c.name.trim() !== '').map((c) => percentOf(c.percentage)));
}

const blank = (text: unknown) => typeof text !== 'string' || text.trim() === '';

/** Why a system cannot be used, or null when it can. */
export function educationSystemProblem(system: EducationSystem | null | undefined): string | null {
  if (!system) return 'An education system is required.';
  if (blank(system.system)) return 'The education system must have a name.';
  if (system.terms.length === 0) return 'At least one term is required.';
  if (system.terms.some(blank)) return 'Every term must have a name.';
  if (system.cass.length === 0)
    return 'At least one grading component (e.g. a CA or Exam) is required.';
  if (system.cass.some(blank)) return 'Every grading component must have a name.';
  if (system.cassPercentages.length !== system.cass.length)
    return 'Each grading component needs exactly one percentage.';
  if (
    system.cassPercentages.some(
      (p) => typeof p !== 'number' || !Number.isFinite(p) || p < 0 || p > 100,
    )
  )
    return 'Grading component percentages must be numbers between 0 and 100.';
  const sum = sumOf(system.cassPercentages);
  if (!totalsHundred(sum)) return `Grading component percentages must sum to 100 (got ${sum}).`;
  if (system.categories.length === 0)
    return 'At least one class category (e.g. Primary, Secondary) is required.';
  for (const category of system.categories) {
    if (blank(category.name)) return 'Every category must have a name.';
    if (category.classes.length === 0)
      return `Category "${category.name}" must have at least one class.`;
    if (category.classes.some(blank))
      return `Category "${category.name}" has a class with no name.`;
  }
  if (system.classes.length === 0) return 'At least one class is required.';
  if (system.classes.some(blank)) return 'Every class must have a name.';
  for (const category of system.categories) {
    const stray = category.classes.find((c) => !system.classes.includes(c));
    if (stray !== undefined)
      return `Category "${category.name}" lists "${stray}", which isn't in the class list.`;
  }
  const placed = system.categories.flatMap((c) => c.classes);
  const unplaced = system.classes.filter((c) => !placed.includes(c));
  if (unplaced.length > 0)
    return `These classes aren't assigned to any category: ${unplaced.join(', ')}.`;
  const twice = [...new Set(placed.filter((c, i) => placed.indexOf(c) !== i))];
  if (twice.length > 0)
    return `These classes are assigned to more than one category: ${twice.join(', ')}.`;
  return null;
}
