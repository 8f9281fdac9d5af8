// A Word file read by its structure (tier 1), else by its raw text through the text tiers.
import mammoth from 'mammoth';
import { converterInput } from '@/ui/documents/wordHtml';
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
