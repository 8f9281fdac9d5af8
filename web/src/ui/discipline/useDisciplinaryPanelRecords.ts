// The panel's records: the server's while online, the local copy's while offline.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { DB } from '../../db';
import { TEACHER_DISCIPLINARY_RECORDS } from '../../sync/operations/disciplineDocuments';
import { failureText } from '../failureText';
import { localPanelRecords, type PanelFilters, type PanelRecord } from './panelRecords';

export const PANEL_LIMIT = 200;

export interface PanelState {
  records: PanelRecord[];
  loading: boolean;
  error: string | null;
}

type Rec = Record<string, unknown>;

export function serverQueryInput(filters: PanelFilters) {
  const input: Rec = { limit: PANEL_LIMIT };
  if (filters.classId) input.class = filters.classId;
  if (filters.studentId) input.student = filters.studentId;
  if (filters.termId) input.term = filters.termId;
  if (filters.category) input.category = filters.category;
  if (filters.severity) input.severity = filters.severity;
  return input;
}

export function useDisciplinaryPanelRecords(
  filters: PanelFilters,
  isOnline: boolean,
  enabled: boolean,
): PanelState {
  const client = useApolloClient();
  const [state, setState] = useState<PanelState>({ records: [], loading: true, error: null });
  const key = JSON.stringify(filters);

  useEffect(() => {
    if (!enabled) return;
    let live = true;
    const wanted = JSON.parse(key) as PanelFilters;
    setState((s) => ({ ...s, loading: true, error: null }));
    const read: Promise<PanelRecord[]> = isOnline
      ? client
          .query<{ disciplinaryRecords?: { items?: PanelRecord[] } }>({
            query: TEACHER_DISCIPLINARY_RECORDS,
            variables: { input: serverQueryInput(wanted) },
            fetchPolicy: 'network-only',
          })
          .then((answer) => answer.data?.disciplinaryRecords?.items ?? [])
      : Promise.all([
          DB.getAll('disciplinary_records'),
          DB.getAll('students'),
          DB.getAll('terms'),
        ]).then(([records, students, terms]) =>
          localPanelRecords(records as Rec[], students as Rec[], terms as Rec[], wanted),
        );
    read.then(
      (records) => {
        if (live) setState({ records, loading: false, error: null });
      },
      (err: unknown) => {
        const fallback = isOnline ? "Couldn't load records." : "Couldn't read the saved records.";
        const message = failureText(err, '');
        if (live)
          setState({
            records: [],
            loading: false,
            error: message ? `Couldn't load records: ${message}` : fallback,
          });
      },
    );
    return () => {
      live = false;
    };
  }, [client, key, isOnline, enabled]);

  return state;
}
