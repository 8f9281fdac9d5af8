// The report card's print and PDF: the card alone printed in a hidden frame with the page's
// styles, and the server's PDF saved through the downloads tray under its own name.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState, type RefObject } from 'react';
import { GENERATE_TERMINAL_REPORT_PDF } from '../../api/terminalReportDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { saveBase64Pdf, useNotify } from '@/ui/kit';
import { useLoadingLine } from '@/ui/kit/useLoadingLine';
import { printHtmlInHiddenFrame } from '@/ui/printing';
import { plainFileName } from '../StaffTerminalReports';

/** A style sheet's rules as text, or "" for one that cannot be read. */
function rulesOf(sheet: CSSStyleSheet | null): string {
  try {
    // A rule can never close the style element it is written into.
    return [...(sheet?.cssRules ?? [])]
      .map((r) => r.cssText)
      .join('\n')
      .replace(/<\/style/gi, '<\\/style');
  } catch {
    return '';
  }
}

/**
 * The card's markup as a page of its own, with every style of this page written into it: a
 * linked sheet is copied in as its rules, since the web view puts off a frame's print until the
 * frame has loaded everything, and the frame may be gone by then.
 */
export function cardPrintHtml(card: HTMLElement, doc: Document = document): string {
  const sheets = [...doc.querySelectorAll('style, link[rel="stylesheet"]')]
    .map((n) =>
      n instanceof HTMLLinkElement
        ? `<style>${rulesOf(n.sheet as CSSStyleSheet | null)}</style>`
        : n.outerHTML,
    )
    .join('\n');
  return `<!doctype html><html><head><meta charset="utf-8">${sheets}</head><body>${card.outerHTML}</body></html>`;
}

export function useCardActions(reportId: string, card: RefObject<HTMLElement | null>) {
  const client = useApolloClient();
  const notify = useNotify();
  const loadingLine = useLoadingLine();
  const [generating, setGenerating] = useState(false);

  const print = useCallback(() => {
    if (!card.current) return;
    printHtmlInHiddenFrame(cardPrintHtml(card.current)).catch((err: unknown) =>
      notify('error', failureText(err, 'Could not print the report')),
    );
  }, [card, notify]);

  const downloadPdf = useCallback(async () => {
    setGenerating(true);
    let saved: Promise<boolean> | null = null;
    try {
      const data = await loadingLine('Generating PDF…', () =>
        mutateOrThrow(client, GENERATE_TERMINAL_REPORT_PDF, { id: reportId }),
      );
      const pdf = data.generateTerminalReportPdf;
      if (!pdf?.base64) throw new Error('');
      saved = saveBase64Pdf(pdf.base64, plainFileName(pdf.filename));
    } catch (err) {
      notify('error', failureText(err, 'Could not generate PDF'));
    } finally {
      setGenerating(false);
    }
    if (saved && (await saved)) notify('success', 'Report downloaded');
  }, [client, loadingLine, notify, reportId]);

  return { print, downloadPdf, generating };
}
