// A document's kind, by its name.

/** The lower-cased extension after the last dot; "unknown" when the name has none. */
export function extensionOf(fileName: string): string {
  const dot = fileName.lastIndexOf('.');
  return dot < 0 ? 'unknown' : fileName.slice(dot + 1).toLowerCase();
}
