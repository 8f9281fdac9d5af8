// A figure, count or total counted from a list is drawn only once that list has been read: before
// the first read comes back the list is empty, and its 0 would be shown as the school's own.

/** What a figure shows while its first read is still running: the kit's loading text. */
export const FIGURE_LOADING = 'Loading…';

/** The figure once read, else the loading text. */
export function figureOnceRead<T>(read: boolean, figure: T): T | typeof FIGURE_LOADING {
  return read ? figure : FIGURE_LOADING;
}

/** "On loan (3)" once read; "On loan" before, rather than "On loan (0)". */
export function labelWithCount(label: string, count: number, read: boolean): string {
  return read ? `${label} (${count})` : label;
}
