// A PDF with a text layer read as lines of text. Small raised or lowered pieces (x², H₂O) are
// kept as superscript and subscript placeholders, so the text tiers never split them.
import { loadPdfDocument } from '@/ui/pdf';
import type { ImportResult } from './importModel';
import { supSubPlaceholder } from './placeholders';
import { parseQuestionText } from './textTiers';

export const NO_PDF_TEXT =
  'This PDF has no text to read (it may be a scan). Use a Word file instead.';

interface TextItemLike {
  str: string;
  height?: number;
  transform?: number[];
  hasEOL?: boolean;
}

interface PdfLike {
  numPages: number;
  getPage(n: number): Promise<{ getTextContent(): Promise<{ items: unknown[] }> }>;
}

export async function pdfTextWithScripts(pdf: PdfLike): Promise<string> {
  const lines: string[] = [];
  for (let n = 1; n <= pdf.numPages; n++) {
    const page = await pdf.getPage(n);
    const content = await page.getTextContent();
    let line = '';
    let baseline: { y: number; height: number } | null = null;
    for (const raw of content.items) {
      const item = raw as TextItemLike;
      if (typeof item.str !== 'string') continue;
      const trimmed = item.str.trim();
      const y = item.transform?.[5] ?? 0;
      const height = item.height ?? 0;
      let script: 'sup' | 'sub' | null = null;
      if (baseline && trimmed.length >= 1 && trimmed.length <= 6 && height > 0) {
        if (height < 0.85 * baseline.height) {
          if (y - baseline.y > 0.2 * baseline.height) script = 'sup';
          else if (baseline.y - y > 0.1 * baseline.height) script = 'sub';
        }
      }
      if (script) line += supSubPlaceholder(script, trimmed);
      else {
        line += item.str;
        const own = height || Math.abs(item.transform?.[3] ?? 0);
        if (trimmed && own && item.transform) baseline = { y, height: own };
      }
      if (item.hasEOL) {
        lines.push(line);
        line = '';
        baseline = null;
      }
    }
    if (line) lines.push(line);
  }
  return lines.join('\n');
}

export async function parseQuestionPdf(bytes: Uint8Array | ArrayBuffer): Promise<ImportResult> {
  const pdf = await loadPdfDocument(bytes);
  try {
    const text = await pdfTextWithScripts(pdf);
    if (!text.trim()) throw new Error(NO_PDF_TEXT);
    return parseQuestionText(text);
  } finally {
    void pdf.destroy?.();
  }
}
