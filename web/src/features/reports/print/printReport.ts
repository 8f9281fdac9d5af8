// Prints one report through the system's print dialog, its school's logo embedded.
import { resolveImageDataUri } from '@/ui/images';
import { printHtmlInHiddenFrame, type PrintFrameDeps } from '@/ui/printing';
import { weeklyReportPrintHtml, type PrintKind } from './weeklyReportPrintHtml';

/** The report page's own layout settles in this time after it is written. */
export const REPORT_PRINT_DELAY_MS = 400;

export async function printReport(
  report: Record<string, unknown>,
  school: Record<string, unknown> | null,
  kind: PrintKind,
  deps: PrintFrameDeps & { resolveLogo?: typeof resolveImageDataUri } = {},
): Promise<void> {
  const branding = (school?.branding ?? {}) as Record<string, unknown>;
  const ref = typeof branding.logo === 'string' ? branding.logo : null;
  const logo = await (deps.resolveLogo ?? resolveImageDataUri)(ref);
  const html = weeklyReportPrintHtml(
    report,
    { name: school?.name, address: school?.address, logo },
    kind,
  );
  await printHtmlInHiddenFrame(html, { delayMs: REPORT_PRINT_DELAY_MS, ...deps });
}
