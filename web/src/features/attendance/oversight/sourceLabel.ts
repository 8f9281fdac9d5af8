// The words for where a student's mark came from.
export function sourceLabel(source: string): string {
  return source;
}
