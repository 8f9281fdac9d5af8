// Word keeps list numbers out of the text. Lettered and Roman lists (a), b), i., ii.…) mark
// options and sub-parts, which the recognisers read from the text, so their numbers are written
// into the paragraphs; decimal and bullet lists stay lists, which the converter turns into HTML
// lists.
import { attrOf, escapeXml } from './xmlTags';

interface Level {
  format: string;
  text: string;
  start: number;
}

interface Instance {
  levels: Map<number, Level>;
  starts: Map<number, number>;
}

const INLINED = new Set(['lowerLetter', 'upperLetter', 'lowerRoman', 'upperRoman']);

const int = (v: string | null, fallback: number) => {
  const n = v === null ? Number.NaN : parseInt(v, 10);
  return Number.isFinite(n) ? n : fallback;
};

function blocks(xml: string, tag: string): string[] {
  const out: string[] = [];
  const re = new RegExp(`<${tag}\\b[^>]*?(?:/>|>([\\s\\S]*?)</${tag}>)`, 'g');
  for (const m of xml.matchAll(re)) out.push(m[0]);
  return out;
}

function levelsOf(xml: string): Map<number, Level> {
  const levels = new Map<number, Level>();
  for (const lvl of blocks(xml, 'w:lvl')) {
    const ilvl = int(attrOf(/^<w:lvl\b([^>]*)>/.exec(lvl)?.[1] ?? '', 'w:ilvl'), 0);
    const val = (tag: string) => {
      const m = new RegExp(`<${tag}\\b([^>]*)/?>`).exec(lvl);
      return m ? attrOf(m[1], 'w:val') : null;
    };
    levels.set(ilvl, {
      format: val('w:numFmt') ?? 'decimal',
      text: val('w:lvlText') ?? `%${ilvl + 1}.`,
      start: int(val('w:start'), 1),
    });
  }
  return levels;
}

/** Every numbering instance of the package, by its id. */
export function readNumbering(numberingXml: string): Map<string, Instance> {
  const abstracts = new Map<string, Map<number, Level>>();
  for (const block of blocks(numberingXml, 'w:abstractNum')) {
    const id = attrOf(/^<w:abstractNum\b([^>]*)>/.exec(block)?.[1] ?? '', 'w:abstractNumId');
    if (id !== null) abstracts.set(id, levelsOf(block));
  }
  const instances = new Map<string, Instance>();
  for (const block of blocks(numberingXml, 'w:num')) {
    const id = attrOf(/^<w:num\b([^>]*)>/.exec(block)?.[1] ?? '', 'w:numId');
    const abstractId = /<w:abstractNumId\b([^>]*)\/?>/.exec(block);
    if (id === null || !abstractId) continue;
    const starts = new Map<number, number>();
    for (const o of blocks(block, 'w:lvlOverride')) {
      const ilvl = int(attrOf(/^<w:lvlOverride\b([^>]*)>/.exec(o)?.[1] ?? '', 'w:ilvl'), 0);
      const so = /<w:startOverride\b([^>]*)\/?>/.exec(o);
      if (so) starts.set(ilvl, int(attrOf(so[1], 'w:val'), 1));
    }
    instances.set(id, {
      levels: abstracts.get(attrOf(abstractId[1], 'w:val') ?? '') ?? new Map(),
      starts,
    });
  }
  return instances;
}

/** a…z, aa, ab… */
export function letters(n: number): string {
  let out = '';
  let k = Math.max(1, n);
  while (k > 0) {
    k -= 1;
    out = String.fromCharCode(97 + (k % 26)) + out;
    k = Math.floor(k / 26);
  }
  return out;
}

const ROMAN: ReadonlyArray<[number, string]> = [
  [1000, 'm'],
  [900, 'cm'],
  [500, 'd'],
  [400, 'cd'],
  [100, 'c'],
  [90, 'xc'],
  [50, 'l'],
  [40, 'xl'],
  [10, 'x'],
  [9, 'ix'],
  [5, 'v'],
  [4, 'iv'],
  [1, 'i'],
];

export function roman(n: number): string {
  let k = Math.max(1, n);
  let out = '';
  for (const [value, digits] of ROMAN)
    while (k >= value) {
      out += digits;
      k -= value;
    }
  return out;
}

export function formatNumber(n: number, format: string): string {
  switch (format) {
    case 'lowerLetter':
      return letters(n);
    case 'upperLetter':
      return letters(n).toUpperCase();
    case 'lowerRoman':
      return roman(n);
    case 'upperRoman':
      return roman(n).toUpperCase();
    default:
      return String(n);
  }
}

/** The end of the property block that opens at `from`, counting nested blocks. */
function blockEnd(xml: string, from: number): number {
  const re = /<(\/)?w:pPr\b[^>]*?(\/)?>/g;
  re.lastIndex = from;
  let depth = 0;
  for (let m = re.exec(xml); m; m = re.exec(xml)) {
    if (m[2]) {
      if (depth === 0) return re.lastIndex;
      continue;
    }
    depth += m[1] ? -1 : 1;
    if (depth === 0) return re.lastIndex;
  }
  return xml.length;
}

const withoutChanges = (block: string) =>
  block.replace(/<w:pPrChange\b[\s\S]*?<\/w:pPrChange>/g, '');

/** The document with lettered and Roman list numbers written into their paragraphs. */
export function inlineListNumbering(documentXml: string, numberingXml: string): string {
  const instances = readNumbering(numberingXml);
  const counters = new Map<string, number[]>();
  const open = /<w:pPr\b[^>]*?(\/)?>/g;
  let out = '';
  let last = 0;
  for (let m = open.exec(documentXml); m; m = open.exec(documentXml)) {
    if (m[1]) continue;
    const start = m.index;
    const end = blockEnd(documentXml, start);
    open.lastIndex = end;
    const block = documentXml.slice(start, end);
    const own = withoutChanges(block);
    const numPr = /<w:numPr\b[^>]*>([\s\S]*?)<\/w:numPr>/.exec(own);
    if (!numPr) continue;
    const numId = attrOf(/<w:numId\b([^>]*)\/?>/.exec(numPr[1])?.[1] ?? '', 'w:val');
    const ilvl = int(attrOf(/<w:ilvl\b([^>]*)\/?>/.exec(numPr[1])?.[1] ?? '', 'w:val'), 0);
    const instance = numId === null ? undefined : instances.get(numId);
    if (!instance || numId === null) continue;
    const counts = counters.get(numId) ?? [];
    counts.length = Math.min(counts.length, ilvl + 1);
    const level = instance.levels.get(ilvl);
    counts[ilvl] =
      counts[ilvl] === undefined
        ? (instance.starts.get(ilvl) ?? level?.start ?? 1)
        : counts[ilvl] + 1;
    counters.set(numId, counts);
    if (!level || !INLINED.has(level.format)) continue;
    const label = level.text
      .replace(/%(\d)/g, (_, d: string) => {
        const at = Number(d) - 1;
        const format = instance.levels.get(at)?.format ?? 'decimal';
        return formatNumber(counts[at] ?? instance.levels.get(at)?.start ?? 1, format);
      })
      .trim();
    const kept = block.replace(/<w:numPr\b[^>]*>[\s\S]*?<\/w:numPr>/, '');
    out +=
      documentXml.slice(last, start) +
      kept +
      `<w:r><w:t xml:space="preserve">${escapeXml(label)} </w:t></w:r>`;
    last = end;
  }
  return last === 0 ? documentXml : out + documentXml.slice(last);
}
