// A number with its noun, the one way the application words a count: "1 student",
// "3 reports". Irregular plurals are passed in ("2 facilities", "4 children").

/** The noun that goes with a count: `one` for exactly 1, else `many` (default `one` + "s"). */
export function nounFor(count: number, one: string, many = `${one}s`): string {
  return count === 1 ? one : many;
}

/** The count and its noun: counted(1, 'student') → "1 student", counted(3, 'report') → "3 reports". */
export function counted(count: number, one: string, many?: string): string {
  return `${count} ${nounFor(count, one, many)}`;
}
