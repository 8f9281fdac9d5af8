// The class's grid as the server holds it: loaded whenever the choice changes, saved through the
// network, and read again after a save so the page never shows a state the server did not keep.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { isConnectionLoss } from '@/ui/data/serverErrorText';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { useNotify } from '@/ui/kit';
import { useLoadingLine } from '@/ui/kit/useLoadingLine';
import { SAVE_CASS_GRADES } from '@/sync/operations/cassDocuments';
import { CLASS_CASS_GRADES } from '../api/cassDocuments';
import { copyRows, rowsFromServer, type GridRow, type SaveEntry } from '../cassGrid';

export interface GridChoice {
  school: string;
  level: number;
  subject: string;
  term: string;
}

export const SAVE_OFFLINE = 'Could not save. Check your internet connection and try again';
const FALLBACK = 'An error occurred';

export function useCassGrid(choice: GridChoice | null) {
  const client = useApolloClient();
  const notify = useNotify();
  const underLine = useLoadingLine();
  const [rows, setRows] = useState<GridRow[]>([]);
  const [saved, setSaved] = useState<GridRow[]>([]);
  const [loaded, setLoaded] = useState(false);
  const [loading, setLoading] = useState(false);
  const [saving, setSaving] = useState(false);
  const [isCurrentTerm, setIsCurrentTerm] = useState(false);
  const [published, setPublished] = useState<ReadonlySet<string>>(new Set());
  // Only the latest choice's answer may fill the grid.
  const latest = useRef(0);
  const key = choice ? `${choice.school}|${choice.level}|${choice.subject}|${choice.term}` : '';

  const read = useCallback(
    async (wanted: GridChoice, quiet: boolean) => {
      const ticket = ++latest.current;
      setLoading(true);
      const input = {
        school: wanted.school,
        class: wanted.level,
        subject: wanted.subject,
        term: wanted.term,
      };
      const fetchGrid = () => queryOrThrow(client, CLASS_CASS_GRADES, { input });
      try {
        const data = await (quiet ? fetchGrid() : underLine('Fetching grades', fetchGrid));
        if (ticket !== latest.current) return;
        const grid = data.classCassGrades;
        const built = rowsFromServer(grid.students, grid.grades);
        setRows(built);
        setSaved(copyRows(built));
        setIsCurrentTerm(grid.isCurrentTerm);
        setPublished(new Set(grid.publishedStudentIds));
        setLoaded(true);
      } catch (err) {
        if (ticket === latest.current) notify('error', failureText(err, FALLBACK));
      } finally {
        if (ticket === latest.current) setLoading(false);
      }
    },
    [client, notify, underLine],
  );

  useEffect(() => {
    setRows([]);
    setSaved([]);
    setLoaded(false);
    setPublished(new Set());
    setIsCurrentTerm(false);
    if (!choice) {
      latest.current += 1;
      return;
    }
    void read(choice, false);
    // The key names the choice; the object itself is new on every render.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, read]);

  const save = useCallback(
    async (entries: SaveEntry[]) => {
      if (!choice || entries.length === 0) return;
      setSaving(true);
      notify('loading', 'Saving grades');
      try {
        await mutateOrThrow(client, SAVE_CASS_GRADES, { input: { entries } });
        notify('success', 'Grades saved successfully');
        setSaved(copyRows(rows));
        await read(choice, true);
      } catch (err) {
        notify('error', isConnectionLoss(err) ? SAVE_OFFLINE : failureText(err, FALLBACK));
      } finally {
        setSaving(false);
      }
    },
    [choice, client, notify, read, rows],
  );

  const reset = useCallback(() => setRows(copyRows(saved)), [saved]);

  return { rows, setRows, saved, loaded, loading, saving, isCurrentTerm, published, save, reset };
}
