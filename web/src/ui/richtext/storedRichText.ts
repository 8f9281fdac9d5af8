import DOMPurify from 'dompurify';

const OWN_TAG = /<[a-z!/?]/i;
const ESCAPED_TAG = /&lt;\/?[a-z!]/i;

/**
 * Some texts reach storage with their markup escaped once more. Only such a text — one with no
 * tag of its own that holds an escaped one — is un-escaped; in any other text the entities are
 * what the writer typed (a "<" inside a paragraph) and must stay text.
 */
export function unescapeStoredMarkup(text: string): string {
  if (OWN_TAG.test(text) || !ESCAPED_TAG.test(text)) return text;
  return text
    .replace(/&quot;/g, '"')
    .replace(/&#34;/g, '"')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>');
}

/** Stored rich text made safe to show: un-escaped where needed, then sanitised. */
export function displayableHtml(text: string | null | undefined): string {
  if (!text) return '';
  return DOMPurify.sanitize(unescapeStoredMarkup(text));
}
