// A control's own name (aria-label) must hold the words it shows, in order, so a voice user can
// say what they see and a reader hears it; the accessibility engine of the window's screen pass
// holds every screen to this. A control named by its content holds them already.

/** The letter and digit runs of a text, as a voice user would say them. */
const wordsOf = (text: string): string[] =>
  text
    .normalize('NFKD')
    .toLowerCase()
    .match(/[\p{L}\p{N}]+/gu) ?? [];

/** Symbols alone, or one letter, read as no word (a "B" glyph may be named "Bold"). */
export function readsAsWords(text: string): boolean {
  const words = wordsOf(text).join('');
  return words.length > 1 || /\p{N}/u.test(words);
}

/** Why a control's own name does not hold what it shows, or null when it does. */
export function shownWordsMissing(control: Element): string | null {
  const name = control.getAttribute('aria-label');
  // Everything drawn counts as shown, whether or not it is hidden from assistive technology.
  const shown = control.textContent ?? '';
  if (name === null || !readsAsWords(shown)) return null;
  const said = wordsOf(name);
  const seen = wordsOf(shown);
  const holds = said.some((_, at) => seen.every((word, i) => said[at + i] === word));
  return holds ? null : `"${name}" does not hold what it shows, "${shown}"`;
}
