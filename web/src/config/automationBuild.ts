// The automation build (end-to-end tests only) serves the one web build with its start page
// marked: <meta name="tvh-automation" content="idle-lock-ms=N">. The product's page has no mark,
// so these settings and the hooks they open exist only in the window a test drives.

export const AUTOMATION_META = 'tvh-automation';

export interface AutomationBuild {
  /** The idle lock the automation build starts with, when its mark names one. */
  readonly idleLockMs: number | null;
}

type PageHead = Pick<Document, 'querySelector'>;

const currentPage = (): PageHead | undefined =>
  typeof document === 'undefined' ? undefined : document;

/** The automation build's settings from the page's mark; null on any other build. */
export function automationBuildFrom(
  page: PageHead | undefined = currentPage(),
): AutomationBuild | null {
  const content = page?.querySelector(`meta[name="${AUTOMATION_META}"]`)?.getAttribute('content');
  if (content == null) return null;
  let idleLockMs: number | null = null;
  for (const part of content.split(';')) {
    const [key, value] = part.split('=', 2).map((s) => s.trim());
    if (key === 'idle-lock-ms' && /^[1-9][0-9]*$/.test(value ?? '')) {
      const ms = Number(value);
      if (Number.isSafeInteger(ms)) idleLockMs = ms;
    }
  }
  return { idleLockMs };
}
