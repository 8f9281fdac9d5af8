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

// Stored rich text comes from other people's computers, so it must stay inside its own box:
// positioning and stacking would let a note lay a fake screen over the application, and a
// box sized to the viewport would cover it without them. What the editor writes (colours,
// sizes, alignment, highlights) never needs any of these.
const PLACING_PROPERTIES = ['position', 'z-index'];
const SIZE_PROPERTIES = ['width', 'height', 'min-width', 'min-height', 'max-width', 'max-height'];
const VIEWPORT_UNIT = /\d\s*(?:[sld]?v(?:w|h|i|b|min|max))\b/i;

function keepInsideBox(node: Element): void {
  if (!(node instanceof HTMLElement) || !node.hasAttribute('style')) return;
  // The browser's own parser reads the declarations, so escaped or oddly spaced names are
  // recognised the way they would be applied.
  const style = node.style;
  for (const property of PLACING_PROPERTIES) style.removeProperty(property);
  for (const property of SIZE_PROPERTIES) {
    if (VIEWPORT_UNIT.test(style.getPropertyValue(property))) style.removeProperty(property);
  }
  if (style.length === 0) node.removeAttribute('style');
}

const purifier = typeof window === 'undefined' ? DOMPurify : DOMPurify(window);
purifier.addHook('afterSanitizeAttributes', keepInsideBox);

// A style sheet inside the text would restyle the whole page, not just the text.
const SANITIZE_OPTIONS = { FORBID_TAGS: ['style'] };

/** Stored rich text made safe to show: un-escaped where needed, then sanitised. */
export function displayableHtml(text: string | null | undefined): string {
  if (!text) return '';
  return purifier.sanitize(unescapeStoredMarkup(text), SANITIZE_OPTIONS);
}
