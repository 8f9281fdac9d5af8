// The scores not entered of the listed reports that are not published yet, asked of the server
// whenever that set of reports changes. Offline, or when the server cannot answer, no report is
// flagged and the screen works on.
import { useApolloClient } from '@apollo/client';
import { useEffect, useMemo, useState } from 'react';
import { TERMINAL_REPORTS_NOT_ENTERED } from '../api/terminalReportDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { isPublished, type NotEnteredItem } from './terminalTexts';

interface Answer {
  terminalReportsNotEntered?: { report: string; items: NotEnteredItem[] }[];
}

const NONE: readonly NotEnteredItem[] = [];

export function useNotEntered(
  reports: readonly { id: string; status?: unknown }[],
  online: boolean,
): (id: string) => readonly NotEnteredItem[] {
  const client = useApolloClient();
  const key = reports
    .filter((r) => !isPublished(r.status))
    .map((r) => r.id)
    .sort()
    .join(',');
  const [found, setFound] = useState<Map<string, NotEnteredItem[]>>(new Map());
  useEffect(() => {
    if (!online || !key) {
      setFound(new Map());
      return;
    }
    let live = true;
    queryOrThrow<Answer>(client, TERMINAL_REPORTS_NOT_ENTERED, { ids: key.split(',') })
      .then((data) => {
        if (!live) return;
        const next = new Map<string, NotEnteredItem[]>();
        for (const entry of data.terminalReportsNotEntered ?? [])
          if (entry.items?.length) next.set(entry.report, entry.items);
        setFound(next);
      })
      .catch((err: unknown) => {
        console.error('[TerminalReports] the not-entered check failed:', err);
        if (live) setFound(new Map());
      });
    return () => {
      live = false;
    };
  }, [client, key, online]);
  // A report published since the last answer is never flagged.
  const publishedNow = useMemo(
    () => new Set(reports.filter((r) => isPublished(r.status)).map((r) => r.id)),
    [reports],
  );
  return (id: string) => (publishedNow.has(id) ? NONE : (found.get(id) ?? NONE));
}
