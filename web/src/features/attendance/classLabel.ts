// How the check-in pages name a class section: "JSS 1 Section A", or "This class" when the
// class's name is not known.

type Loose = Record<string, unknown> | null | undefined;

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

export function classLabelOf(section: Loose): string {
  const cls = section?.class;
  const name = text(cls && typeof cls === 'object' ? (cls as Loose)?.name : null);
  if (!name) return 'This class';
  const part = text(section?.section);
  return part ? `${name} Section ${part}` : name;
}

/** The message of a failed request, or the given fallback. */
export function failureMessage(error: unknown, fallback: string): string {
  const message = (error as { message?: unknown } | null | undefined)?.message;
  return typeof message === 'string' && message.trim() ? message : fallback;
}
