// The tables of a Word document converted to HTML, read as rows of cell texts. The converter's
// HTML is regular (no attributes on table parts that matter here), and a worker has no DOM
// parser, so the elements are found by their tags.

const ENTITIES: Record<string, string> = {
  '&amp;': '&',
  '&lt;': '<',
  '&gt;': '>',
  '&quot;': '"',
  '&#39;': "'",
  '&nbsp;': ' ',
  '&ndash;': '–',
  '&mdash;': '—',
};

/** A cell's HTML as text: paragraph ends and line breaks as spaces, tags gone, blanks collapsed. */
export function cellText(html: string): string {
  return html
    .replace(/<\/p\s*>|<br\s*\/?>/gi, ' ')
    .replace(/<[^>]*>/g, '')
    .replace(/&(?:amp|lt|gt|quot|#39|nbsp|ndash|mdash);/g, (entity) => ENTITIES[entity])
    .replace(/\s+/g, ' ')
    .trim();
}

/** The parts of `html` between each opening tag and its closing tag, nesting allowed. */
function elements(html: string, tag: string): string[] {
  const open = new RegExp(`<${tag}(?:\\s[^>]*)?>`, 'gi');
  const either = new RegExp(`<${tag}(?:\\s[^>]*)?>|</${tag}\\s*>`, 'gi');
  const found: string[] = [];
  let start = open.exec(html);
  while (start) {
    let depth = 1;
    either.lastIndex = start.index + start[0].length;
    let end: RegExpExecArray | null = null;
    while (depth > 0 && (end = either.exec(html))) depth += end[0][1] === '/' ? -1 : 1;
    const close = end && depth === 0 ? end.index : html.length;
    found.push(html.slice(start.index + start[0].length, close));
    open.lastIndex = end ? end.index + end[0].length : html.length;
    start = open.exec(html);
  }
  return found;
}

/** One table per table element, one row per row element, one cell per td or th. */
export function tablesOfHtml(html: string): string[][][] {
  return elements(html, 'table').map((table) =>
    elements(table, 'tr').map((row) =>
      [...row.matchAll(/<(td|th)(?:\s[^>]*)?>([\s\S]*?)<\/\1\s*>/gi)].map((m) => cellText(m[2])),
    ),
  );
}
