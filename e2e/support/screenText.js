// What a screen's text must never show a user, read from the text alone so it can be checked
// without a window: a stored code instead of its label, a record id, a person's name in lower
// case, the empty brackets a missing value leaves, a date outside the one date form, text meant
// for developers.

// Capitals the product shows on purpose: abbreviations people read as words. A code word is
// anything else in capitals of four letters or more, or with an underscore.
export const ALLOWED_CAPITALS = new Set([
  'JSS',
  'SSS',
  'CASS',
  'PDF',
  'ID',
  'GPS',
  'NFC',
  'QR',
  'SMS',
  'URL',
  'ISBN',
]);

// Texts the product sets in capitals by their own wording: section headings, the exam banner's
// "⏰ EXAMS IN 3 DAYS", the report layout sample's "SCHOOL NAME" and the house points switch's
// stress on "HOUSE".
const CAPITAL_TEXTS = [
  /EVENT MANAGER|STUDENT ENGAGEMENT|INTERHOUSE SPORTS|TARVEN SOCIAL|SCHOOL WEBSITE|SESSION MANAGER/g,
  /⏰ EXAMS(?: [A-Z0-9]+)+/g,
  /SCHOOL NAME/g,
  /student's HOUSE\./g,
];

const CODE_WORD = /(?<![\w-])[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+(?![\w-])|(?<![\w-])[A-Z]{4,}(?![\w-])/g;

const RECORD_IDS = [
  /\b[0-9a-f]{24}\b/i,
  /\b[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\b/i,
  // An id cut short for the eye is still an id.
  /\b[0-9a-f]{8,}(?:…|\.\.\.)/i,
  // A record's key with its id, as a debugging line prints it.
  /\b[a-z]+Id:\s*\S+/,
];

const DEVELOPER =
  /\[DB\][^\n]*|\bDB\.\w+\(|\b(?:TypeError|ReferenceError|SyntaxError)\b[^\n]*|is not a function|Cannot read propert[^\n]*|\[object Object\]|\bundefined\b|\bNaN\b|Unknown error|An unexpected error occurred[^\n]*/;

const STORED_DATE = /\b\d{4}-\d{2}-\d{2}\b|\b\d{1,2}\/\d{1,2}\/\d{4}\b/;

// Addresses and links keep their own case ("ngozi.eze@school.test").
const ADDRESSES = /\S+@\S+|\b[a-z]+:\/\/\S+/gi;

const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** Each word of a person's name that the text shows in lower case, once. */
function lowerCasedNames(text, names) {
  const plain = text.replace(ADDRESSES, ' ');
  const found = new Set();
  for (const name of names) {
    for (const word of name.split(/\s+/)) {
      const lower = word.toLowerCase();
      if (lower === word) continue;
      // Bounded as a word, and not part of a file name or a dotted key.
      const shown = new RegExp(
        `(?<![\\p{L}\\d_.-])${escape(lower)}(?![\\p{L}\\d_-]|\\.\\p{L})`,
        'u',
      );
      if (shown.test(plain)) found.add(`the name "${word}" in lower case`);
    }
  }
  return [...found];
}

/**
 * The faults in a screen's text, one line each. `text` is what the screen reads (as rendered);
 * `raw` is its text as written in the page, before any styling puts it in capitals (defaults to
 * `text`); `names` are the people the screen may name, as they are to be shown.
 */
export function screenTextFaults(text, { raw = text, names = [] } = {}) {
  const found = [];
  const written = CAPITAL_TEXTS.reduce((left, wording) => left.replace(wording, ''), raw);
  const codes = new Set(
    [...written.matchAll(CODE_WORD)].map((m) => m[0]).filter((word) => !ALLOWED_CAPITALS.has(word)),
  );
  if (codes.size > 0) found.push(`a code word shown raw: ${[...codes].slice(0, 5).join(', ')}`);
  for (const pattern of RECORD_IDS) {
    const id = text.match(pattern);
    if (id) found.push(`a record id ${id[0].slice(0, 40)}`);
  }
  found.push(...lowerCasedNames(text, names));
  const brackets = text.match(/[^\n]{0,30}\(\s*\)/);
  if (brackets) found.push(`empty brackets "${brackets[0].trim()}"`);
  if (text.includes('This page is not available in this version yet.')) {
    found.push('the stand-in of a page not built yet');
  }
  const developer = text.match(DEVELOPER);
  if (developer) found.push(`developer text "${developer[0].slice(0, 120)}"`);
  const stored = text.match(STORED_DATE);
  if (stored) found.push(`a date not in the one date form: ${stored[0]}`);
  return found;
}

/**
 * Each e-mail address the screen shows in another case than it was written in ("Head@school.test"
 * for "head@school.test"): a mailbox is shown as the school wrote it.
 */
export function addressCaseFaults(text, addresses = []) {
  const found = [];
  for (const address of addresses) {
    const shown = [...text.matchAll(new RegExp(escape(address), 'gi'))].find(
      (m) => m[0] !== address,
    );
    if (shown) found.push(`the address "${address}" shown as "${shown[0]}"`);
  }
  return found;
}

/** Toasts whose kind's mark reads as the first letter of their text: "iSaved locally…". */
export function toastFaults(toasts = []) {
  return toasts
    .map((toast) => toast.trim())
    .filter((toast) => /^[i!]\p{Lu}/u.test(toast))
    .map((toast) => `a toast reads "${toast.slice(0, 40)}": its mark runs into the text`);
}
