// A Word file read by its structure (tier 1), else by its raw text through the text tiers.
import mammoth from 'mammoth';
import { finaliseImportedSections } from './finaliseSections';
import { annotateImport, finishImport } from './importResult';
import type { ImportResult } from './importModel';
import { encodePlaceholder, supSubForms } from './placeholders';
import { parseStructuredHtml } from './structuredHtml';
import { parseQuestionText } from './textTiers';
import { prepareWordPackage } from './wordPackage';
import { decodeXmlText } from './xmlTags';

export const WORD_FALLBACK_WARNING =
  'No Word heading/list structure was detected — fell back to bracketed-tag format.';

const toArrayBuffer = (bytes: Uint8Array | ArrayBuffer): ArrayBuffer =>
  bytes instanceof Uint8Array
    ? (bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer)
    : bytes;

/** The converter reads an ArrayBuffer in a browser and a Buffer on Node: it is given both. */
function converterInput(bytes: Uint8Array | ArrayBuffer) {
  const arrayBuffer = toArrayBuffer(bytes);
  const NodeBuffer = (globalThis as { Buffer?: { from(b: ArrayBuffer): unknown } }).Buffer;
  return NodeBuffer ? { arrayBuffer, buffer: NodeBuffer.from(arrayBuffer) } : { arrayBuffer };
}

/** Superscripts and subscripts of the HTML as placeholders; empty ones dropped. */
export function scriptsToPlaceholders(html: string): string {
  return html.replace(
    /<(sup|sub)>([\s\S]*?)<\/\1>/g,
    (element, kind: 'sup' | 'sub', inner: string) => {
      const text = decodeXmlText(inner.replace(/<[^>]*>/g, '').replace(/&nbsp;/g, ' ')).trim();
      if (!text) return '';
      return encodePlaceholder({ h: element, t: supSubForms(kind, text).t });
    },
  );
}

export async function parseQuestionDocument(
  bytes: Uint8Array | ArrayBuffer,
): Promise<ImportResult> {
  const prepared = await prepareWordPackage(bytes);
  const input = converterInput(prepared);
  const { value: html } = await mammoth.convertToHtml(input as never);
  const sections = finaliseImportedSections(parseStructuredHtml(scriptsToPlaceholders(html)));
  if (sections.some((s) => s.questions.length > 0))
    return finishImport(annotateImport(sections, 1, []));
  const { value: text } = await mammoth.extractRawText(converterInput(prepared) as never);
  return parseQuestionText(text, [WORD_FALLBACK_WARNING]);
}
