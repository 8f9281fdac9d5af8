// The site's two colours: a typed value when it is one, else a fallback the swatch shows.

const COLOUR = /^#[0-9a-fA-F]{6}$/;
export const DEFAULT_PRIMARY = '#1f4e8c';
export const DEFAULT_ACCENT = '#e0a526';
// The school record's branding colour before anyone chose one: not a choice worth showing.
const UNSET_BRANDING = '#0000ff';

export const COLOUR_PROBLEM = 'Colours must look like #1f4e8c.';

export function isColour(value: string): boolean {
  return COLOUR.test(value);
}

/** The main colour's fallback: the school's branding colour, unless it is missing or unset. */
export function primaryFallback(branding: unknown): string {
  if (typeof branding !== 'string' || !isColour(branding)) return DEFAULT_PRIMARY;
  return branding.toLowerCase() === UNSET_BRANDING ? DEFAULT_PRIMARY : branding;
}

export function swatchColour(value: string, fallback: string): string {
  return isColour(value) ? value : fallback;
}

/** A typed colour is fine when empty (the default) or well formed. */
export function colourProblem(values: readonly string[]): string | null {
  return values.some((v) => v !== '' && !isColour(v)) ? COLOUR_PROBLEM : null;
}
