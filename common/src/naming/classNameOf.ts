/**
 * A class level (an index into the education system's class names) as its name. A level past
 * the last class belongs to a student who has left the school.
 */
export function classNameOf(level: unknown, classNames: readonly string[] | null | undefined) {
  if (level === null || level === undefined || level === '') return 'Unknown class';
  const index = Number(level);
  if (!Number.isFinite(index)) return 'Unknown class';
  const names = classNames ?? [];
  if (index < 0 || index >= names.length || !Number.isInteger(index)) return 'Out gone student';
  return names[index];
}
