// Plain text of stored rich text (notes, answers, memory entries). Every pass is linear in the
// text: a tag ends at the first "<" or ">", so a run of "<" with no ">" is read once as text
// rather than rescanned from each "<", and an element left open ends the text instead of being
// searched for again from every opening.

const TAG = /<[^<>]*>/g;
const SCRIPT_OR_STYLE = /<(script|style)[^<>]*>/gi;

/** The text with its tags replaced by `between`. */
export function withoutTags(html: unknown, between = ' '): string {
  return String(html ?? '').replace(TAG, between);
}

/** The text without its script and style elements (an unclosed one takes the rest with it). */
export function withoutScripts(html: string): string {
  const lower = html.toLowerCase();
  const opening = new RegExp(SCRIPT_OR_STYLE.source, 'gi');
  let out = '';
  let at = 0;
  for (let m = opening.exec(html); m; m = opening.exec(html)) {
    out += `${html.slice(at, m.index)} `;
    const closing = `</${m[1].toLowerCase()}>`;
    const end = lower.indexOf(closing, opening.lastIndex);
    if (end < 0) return out;
    at = end + closing.length;
    opening.lastIndex = at;
  }
  return out + html.slice(at);
}
