// Case rules for names and labels as the school's records store them (often all capitals or
// all lower case, typed in a hurry).

/**
 * Each space-separated word with its first character in capitals, the rest lower case. With
 * `acronym`, a short code ("jss1", "ss2") comes back in capitals whole. A missing text reads
 * "Null" so a gap in the data shows on the page instead of an empty cell; null gives "".
 */
export function titleCase(text: unknown, acronym = false): string {
  if (text === null) return '';
  if (text === undefined) return 'Null';
  const trimmed = String(text).trim();
  if (acronym && trimmed.length <= 5 && trimmed !== 'Null') return trimmed.toUpperCase();
  return trimmed
    .toLowerCase()
    .split(' ')
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1))
    .join(' ');
}

/** Each ". "-separated sentence starts with a capital; blank or non-text values read "Nill". */
export function sentenceCase(text: unknown): string {
  if (typeof text !== 'string' || text.trim() === '') return 'Nill';
  return text
    .toLowerCase()
    .split('. ')
    .map((sentence) => sentence.charAt(0).toUpperCase() + sentence.slice(1))
    .join('. ');
}

// Words of enumeration values that are read letter by letter, so IT stays "IT", not "It".
const INITIALISMS = new Set([
  'IT',
  'ICT',
  'PTA',
  'SMS',
  'CBT',
  'PDF',
  'CSV',
  'QR',
  'ID',
  'CA',
  'URL',
]);

/** Whether a word is read letter by letter (IT, ICT, PTA…), so it stays in capitals. */
export const isInitialism = (word: string): boolean => INITIALISMS.has(word.toUpperCase());

/**
 * An enumeration value as words: PARTIALLY_PAID → "Partially paid", WHATSAPP_THEN_SMS →
 * "Whatsapp then SMS"; "" for nothing.
 */
export function enumLabel(value: unknown): string {
  if (value === null || value === undefined) return '';
  return String(value)
    .split('_')
    .map((word, i) => {
      if (INITIALISMS.has(word)) return word;
      return i === 0 ? word.charAt(0) + word.slice(1).toLowerCase() : word.toLowerCase();
    })
    .join(' ');
}

/**
 * A stored code as people read it: its label from the code's own table, else the code in words
 * ("AUTO_GENERATED" → "Auto generated"), so a code the table lacks never shows raw. "" for
 * nothing.
 */
export function codeLabel(labels: Readonly<Record<string, string>>, value: unknown): string {
  if (value === null || value === undefined || value === '') return '';
  return labels[String(value)] ?? enumLabel(value);
}

/** "Chidi Okafor (JSS/001)", or the text alone when the detail is missing: never "()". */
export function withDetail(text: string, detail: unknown): string {
  const shown = detail === null || detail === undefined ? '' : String(detail).trim();
  return shown ? `${text} (${shown})` : text;
}
