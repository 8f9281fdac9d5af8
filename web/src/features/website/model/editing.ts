// Small rules of the editor's forms.

export const MAX_VALUES = 12;

/** The values after adding one: blank, repeated or over the limit changes nothing. */
export function withValue(values: readonly string[], typed: string): string[] {
  const value = typed.trim();
  if (!value || values.includes(value) || values.length >= MAX_VALUES) return [...values];
  return [...values, value];
}

/** What may be typed as the address: lower-case letters, digits and "-". */
export function subdomainTyped(text: string): string {
  return text.toLowerCase().replace(/[^a-z0-9-]/g, '');
}
