// A small reader for the XML parts of a Word package. It keeps what the recognisers need: each
// element's name, its `m:val` or `w:val` attribute, its children and its text, and the place of
// every element in the source so that one element can be replaced without rewriting the rest.

export interface XmlNode {
  name: string;
  val: string | null;
  attrs: string;
  children: XmlNode[];
  /** Text of a text node ("#text"), decoded. */
  text: string;
}

const TOKENS =
  /<\?[\s\S]*?\?>|<!--[\s\S]*?-->|<!\[CDATA\[([\s\S]*?)\]\]>|<(\/)?([A-Za-z_][\w:.-]*)((?:[^>"']|"[^"]*"|'[^']*')*?)(\/)?>|([^<]+)/g;

export function decodeXmlText(text: string): string {
  return text.replace(/&(#x[0-9a-fA-F]+|#\d+|lt|gt|amp|quot|apos);/g, (_, e: string) => {
    if (e[0] === '#')
      return String.fromCodePoint(
        e[1] === 'x' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10),
      );
    return { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" }[e] ?? '';
  });
}

export const escapeXml = (text: string): string =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

export function attrOf(attrs: string, name: string): string | null {
  const m = new RegExp(`(?:^|\\s)${name.replace(':', '\\:')}\\s*=\\s*("([^"]*)"|'([^']*)')`).exec(
    attrs,
  );
  return m ? decodeXmlText(m[2] ?? m[3] ?? '') : null;
}

/** The source read as a tree under a root named "#root". */
export function readXml(xml: string): XmlNode {
  const root: XmlNode = { name: '#root', val: null, attrs: '', children: [], text: '' };
  const stack: XmlNode[] = [root];
  for (const m of xml.matchAll(TOKENS)) {
    const top = stack[stack.length - 1];
    if (m[6] !== undefined) {
      top.children.push({
        name: '#text',
        val: null,
        attrs: '',
        children: [],
        text: decodeXmlText(m[6]),
      });
    } else if (m[1] !== undefined) {
      top.children.push({ name: '#text', val: null, attrs: '', children: [], text: m[1] });
    } else if (m[3] !== undefined) {
      if (m[2]) {
        // A closing tag ends the nearest open element of its name; stray ones are ignored.
        const at = stack.map((n) => n.name).lastIndexOf(m[3]);
        if (at > 0) stack.length = at;
      } else {
        const attrs = m[4] ?? '';
        const node: XmlNode = {
          name: m[3],
          val: attrOf(attrs, 'm:val') ?? attrOf(attrs, 'w:val'),
          attrs,
          children: [],
          text: '',
        };
        top.children.push(node);
        if (!m[5]) stack.push(node);
      }
    }
  }
  return root;
}

export const childrenNamed = (node: XmlNode, name: string): XmlNode[] =>
  node.children.filter((c) => c.name === name);

export const childNamed = (node: XmlNode, name: string): XmlNode | undefined =>
  node.children.find((c) => c.name === name);

/**
 * The outermost elements with one of the names, as source ranges [start, end). An element
 * inside another found one is part of that one.
 */
export function elementRanges(xml: string, names: readonly string[]): Array<[number, number]> {
  const ranges: Array<[number, number]> = [];
  const open: string[] = [];
  let start = -1;
  let depthAtStart = 0;
  for (const m of xml.matchAll(TOKENS)) {
    if (m[3] === undefined) continue;
    const at = m.index ?? 0;
    if (m[2]) {
      const i = open.lastIndexOf(m[3]);
      if (i < 0) continue;
      open.length = i;
      if (start >= 0 && open.length === depthAtStart) {
        ranges.push([start, at + m[0].length]);
        start = -1;
      }
      continue;
    }
    if (start < 0 && names.includes(m[3])) {
      if (m[5]) {
        ranges.push([at, at + m[0].length]);
        continue;
      }
      start = at;
      depthAtStart = open.length;
    }
    if (!m[5]) open.push(m[3]);
  }
  return ranges;
}

/** The source with each range replaced by what `replace` gives for its text. */
export function replaceRanges(
  xml: string,
  ranges: ReadonlyArray<[number, number]>,
  replace: (part: string) => string,
): string {
  let out = '';
  let last = 0;
  for (const [from, to] of ranges) {
    out += xml.slice(last, from) + replace(xml.slice(from, to));
    last = to;
  }
  return out + xml.slice(last);
}
