// The school record's education system as the screens read it: its categories name the
// timetable's period sets, its classes the class levels (a class's level is its index).
import type { EducationCategory, EducationSystem } from '../../config/educationSystems';

type Plain = Record<string, unknown>;

const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : [];

const numbers = (value: unknown): number[] =>
  Array.isArray(value) ? value.map((v) => (Number.isFinite(Number(v)) ? Number(v) : 0)) : [];

/**
 * The education system of a school record, with every list present; null while the school has
 * none (before its session is set up).
 */
export function educationSystemOf(school: unknown): EducationSystem | null {
  const record = (school && typeof school === 'object' ? school : {}) as Plain;
  const system = record.educationSystem as Plain | null | undefined;
  if (!system || typeof system !== 'object') return null;
  const categories: EducationCategory[] = (
    Array.isArray(system.categories) ? system.categories : []
  )
    .filter((c): c is Plain => !!c && typeof c === 'object')
    .map((c) => ({ name: typeof c.name === 'string' ? c.name : '', classes: texts(c.classes) }));
  return {
    system: typeof system.system === 'string' ? system.system : '',
    terms: texts(system.terms),
    cass: texts(system.cass),
    cassPercentages: numbers(system.cassPercentages),
    categories,
    classes: texts(system.classes),
  };
}
