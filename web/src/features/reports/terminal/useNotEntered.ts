// The scores not entered of the listed reports that are not published yet, asked of the server
// whenever that set of reports changes. Offline, or when the server cannot answer, no report is
// flagged and the screen works on. Until the answer for the set listed now is in, `settled` is
// false: publishing waits for it, so no report goes out unasked for want of its answer.
import { useApolloClient } from '@apollo/client';
import { useEffect, useMemo, useState } from 'react';
import { TERMINAL_REPORTS_NOT_ENTERED } from '../api/terminalReportDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { isPublished, type NotEnteredItem } from './terminalTexts';

const NONE: readonly NotEnteredItem[] = [];

export interface NotEnteredCheck {
  of: (id: string) => readonly NotEnteredItem[];
  settled: boolean;
}

export function useNotEntered(
  reports: readonly { id: string; status?: unknown }[],
  online: boolean,
): NotEnteredCheck {
  const client = useApolloClient();
  const key = reports
    .filter((r) => !isPublished(r.status))
    .map((r) => r.id)
    .sort()
    .join(',');
  // The answer with the set of reports it is for.
  const [found, setFound] = useState<{ key: string; items: Map<string, NotEnteredItem[]> }>({
    key: '',
    items: new Map(),
  });
  const asking = online && key !== '';
  useEffect(() => {
    if (!asking) return;
    let live = true;
    queryOrThrow(client, TERMINAL_REPORTS_NOT_ENTERED, { ids: key.split(',') })
      .then((data) => {
        if (!live) return;
        const next = new Map<string, NotEnteredItem[]>();
        for (const entry of data.terminalReportsNotEntered)
          if (entry.items.length) next.set(entry.report, entry.items);
        setFound({ key, items: next });
      })
      .catch((err: unknown) => {
        console.error('[TerminalReports] the not-entered check failed:', err);
        if (live) setFound({ key, items: new Map() });
      });
    return () => {
      live = false;
    };
  }, [client, key, asking]);
  // A report published since the last answer is never flagged.
  const publishedNow = useMemo(
    () => new Set(reports.filter((r) => isPublished(r.status)).map((r) => r.id)),
    [reports],
  );
  // While a changed set is asked about, the cards keep the last answer's flags.
  const shown = asking ? found.items : null;
  return {
    of: (id: string) => (publishedNow.has(id) || !shown ? NONE : (shown.get(id) ?? NONE)),
    settled: !asking || found.key === key,
  };
}
