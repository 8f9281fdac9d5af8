// One store's records of a class section, subject and term, in week order, re-read when the sync
// engine brings records of the store; and the store's sync when the page opens online.
import { useEffect, useMemo } from 'react';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import type { NoteChoice } from '../notes/noteModel';

type Row = Record<string, unknown>;

export function useChoiceList(store: string, choice: NoteChoice | null) {
  const filters = useMemo(
    () =>
      choice
        ? { classSectionId: choice.classSection, subjectId: choice.subject, termId: choice.term }
        : undefined,
    [choice],
  );
  const list = useLoadFromDB<Row>({
    store,
    filters,
    orderBy: 'week_number ASC',
    pageSize: 100,
    enabled: !!choice,
  });
  return {
    items: choice ? list.items : [],
    loading: !!choice && list.loading && !list.firstReadDone,
    reload: list.reload,
  };
}

/** Asks the engine for the store once, when the page opens online. */
export function useInitialSync(store: string, owner: string): void {
  const engine = useOptionalSyncEngine();
  const isOnline = useIsOnline();
  useEffect(() => {
    if (!isOnline || !engine) return;
    engine.syncOne(store).catch((err: unknown) => {
      console.error(`[${owner}] initial sync of "${store}" failed:`, err);
    });
    // Only when the page opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}
