// Word files for tests, built from raw WordprocessingML: the parts a .docx needs, the given
// body, and a numbering part when lists are used. Nothing is downloaded or copied.
import JSZip from 'jszip';

const W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';
const M = 'http://schemas.openxmlformats.org/officeDocument/2006/math';
const R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

const esc = (t: string) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

/** A paragraph of plain runs; `style` names a paragraph style, `list` a numbering. */
export function para(
  runs: string | string[],
  opts: { style?: string; list?: { numId: number; ilvl?: number } } = {},
): string {
  const props = [
    opts.style ? `<w:pStyle w:val="${opts.style}"/>` : '',
    opts.list
      ? `<w:numPr><w:ilvl w:val="${opts.list.ilvl ?? 0}"/><w:numId w:val="${opts.list.numId}"/></w:numPr>`
      : '',
  ].join('');
  const body = (Array.isArray(runs) ? runs : [run(runs)]).join('');
  return `<w:p>${props ? `<w:pPr>${props}</w:pPr>` : ''}${body}</w:p>`;
}

export function run(text: string, opts: { bold?: boolean; sup?: boolean } = {}): string {
  const props = [
    opts.bold ? '<w:b/>' : '',
    opts.sup ? '<w:vertAlign w:val="superscript"/>' : '',
  ].join('');
  return `<w:r>${props ? `<w:rPr>${props}</w:rPr>` : ''}<w:t xml:space="preserve">${esc(text)}</w:t></w:r>`;
}

export const heading = (text: string) => para(text, { style: 'Heading1' });

/** Numbering instances: id → the format of level 0 (and the level text). */
export function numberingXml(
  lists: Array<{ numId: number; format: string; text?: string }>,
): string {
  const abstracts = lists
    .map(
      (l) =>
        `<w:abstractNum w:abstractNumId="${l.numId}"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="${l.format}"/><w:lvlText w:val="${l.text ?? '%1.'}"/></w:lvl></w:abstractNum>`,
    )
    .join('');
  const nums = lists
    .map((l) => `<w:num w:numId="${l.numId}"><w:abstractNumId w:val="${l.numId}"/></w:num>`)
    .join('');
  return `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:numbering xmlns:w="${W}">${abstracts}${nums}</w:numbering>`;
}

const STYLES = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:styles xmlns:w="${W}"><w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/></w:style></w:styles>`;

export async function buildDocx(body: string, numbering?: string): Promise<Uint8Array> {
  const zip = new JSZip();
  zip.file(
    '[Content_Types].xml',
    `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>${numbering ? '<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>' : ''}</Types>`,
  );
  zip.file(
    '_rels/.rels',
    `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="${R}/officeDocument" Target="word/document.xml"/></Relationships>`,
  );
  zip.file(
    'word/_rels/document.xml.rels',
    `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="${R}/styles" Target="styles.xml"/>${numbering ? `<Relationship Id="rId2" Type="${R}/numbering" Target="numbering.xml"/>` : ''}</Relationships>`,
  );
  zip.file('word/styles.xml', STYLES);
  if (numbering) zip.file('word/numbering.xml', numbering);
  zip.file(
    'word/document.xml',
    `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w="${W}" xmlns:m="${M}" xmlns:r="${R}"><w:body>${body}</w:body></w:document>`,
  );
  return zip.generateAsync({ type: 'uint8array' });
}
