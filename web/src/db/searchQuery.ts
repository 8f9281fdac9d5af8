// Search text → full-text query. Every word is quoted, so punctuation and the words AND, OR,
// NOT and NEAR are searched as text and never read as query syntax.

const STRIPPED = /["^*:()-]/g;
const CONTROL = /\p{Cc}/gu;

/**
 * Search text without control characters, each replaced by a blank: the engine reads a NUL as
 * the end of the query text and would find the quoting unterminated.
 */
export function cleanSearchText(text: string): string {
  return text.replace(CONTROL, ' ');
}

/** Words of a search text after stripping; empty when nothing searchable is left. */
export function searchWords(text: string): string[] {
  return text
    .split(/\s+/)
    .map((w) => w.replace(STRIPPED, '').trim())
    .filter((w) => w.length > 0);
}

/** Each word quoted and prefix-matched; all words must match. */
export function ftsQuery(text: string): string {
  return searchWords(text)
    .map((w) => `"${w}"*`)
    .join(' ');
}

/** LIKE pattern of the fallback search: the text itself, without LIKE's own wildcards. */
export function likePattern(text: string): string {
  return `%${text.replace(/[%_]/g, '')}%`;
}
