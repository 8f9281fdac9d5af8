// The seventeen sections worked out from this computer's records. Every run numbers itself and
// writes only while it is the latest and the page is open, so overlapping runs (a filter change,
// a refresh, a sync) always end with the figures of the last one; old figures stay on screen
// while new ones are worked out.
import { useCallback, useEffect, useRef, useState } from 'react';
import { buildAnalyticsContext } from '../engine';
import type { AnalyticsSectionEntry } from '../sections';
import type { SectionState } from '../components/SectionCard';

export interface LocalRunInput {
  schoolId: string | null;
  sessionId: string | null;
  termId: string | null;
  classNames: readonly string[];
}

const messageOf = (err: unknown): string =>
  err instanceof Error && err.message
    ? err.message
    : typeof err === 'string' && err
      ? err
      : 'Unknown error';

export function useLocalSections(sections: readonly AnalyticsSectionEntry[]) {
  // Every section is counted as soon as the page knows its filter: until then it is on its way.
  const [states, setStates] = useState<SectionState[]>(() =>
    sections.map((s) => ({ key: s.key, loading: true })),
  );
  const [running, setRunning] = useState(false);
  const counter = useRef(0);
  const open = useRef(true);
  useEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
    };
  }, []);

  const run = useCallback(
    async (input: LocalRunInput) => {
      counter.current += 1;
      const mine = counter.current;
      const latest = () => open.current && counter.current === mine;
      const put = (next: SectionState) =>
        setStates((prev) => prev.map((s) => (s.key === next.key ? next : s)));
      setRunning(true);
      setStates((prev) =>
        prev.map((s) => ({ key: s.key, ...(s.data ? { data: s.data } : {}), loading: true })),
      );
      const failed = (key: string, err: unknown) => {
        console.error(`[Analytics] ${key} failed:`, err);
        if (latest()) put({ key, loading: false, error: messageOf(err) });
      };
      try {
        const context = await buildAnalyticsContext({
          schoolId: input.schoolId,
          sessionId: input.sessionId,
          termId: input.termId,
          classNames: input.classNames,
        });
        await Promise.all(
          sections.map(async (entry) => {
            try {
              const data = await entry.load(context);
              if (latest()) put({ key: entry.key, data, loading: false });
            } catch (err) {
              failed(entry.key, err);
            }
          }),
        );
      } catch (err) {
        // Without a context no section can count anything: each says why.
        for (const entry of sections) failed(entry.key, err);
      } finally {
        if (latest()) setRunning(false);
      }
    },
    [sections],
  );

  return { states, running, run };
}
