// The class's terminal reports of the term as the tab edits them: the saved copy from the
// server and the working copy the buttons change, saved together in one call.
import { counted } from '@tvh/common/naming/counted';
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useState } from 'react';
import {
  CLASS_TERMINAL_REPORTS,
  MODIFY_TERMINAL_REPORTS,
} from '../api/personalDevelopmentDocuments';
import { sendMutation } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { useNotify } from '@/ui/kit';
import { changedReports, payloadOf, type RatedReport } from './ratingState';

const NETWORK_FAILURE = 'Could not save. Check your internet connection and try again';

export function usePersonalDevelopment(classSectionId: string | null, termId: string | null) {
  const client = useApolloClient();
  const notify = useNotify();
  const [saved, setSaved] = useState<ReadonlyMap<string, RatedReport>>(new Map());
  const [working, setWorking] = useState<RatedReport[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState('');
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (!classSectionId || !termId) return;
    let live = true;
    setLoading(true);
    setError('');
    client
      .query<{ terminalReports?: { items?: RatedReport[] } }>({
        query: CLASS_TERMINAL_REPORTS,
        variables: { input: { class: classSectionId, term: termId, limit: 500 } },
        fetchPolicy: 'network-only',
        errorPolicy: 'all',
      })
      .then((answer) => {
        if (!live) return;
        if (answer.errors?.length) throw new Error(answer.errors[0].message);
        const items = answer.data?.terminalReports?.items ?? [];
        setSaved(new Map(items.map((r) => [r.id, r])));
        setWorking(items);
      })
      .catch((err: unknown) => live && setError(failureText(err, 'An error occurred')))
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [client, classSectionId, termId]);

  const changed = useMemo(() => changedReports(saved, working), [saved, working]);

  const reset = useCallback(() => setWorking([...saved.values()]), [saved]);

  const save = useCallback(async () => {
    if (!changed.length) {
      notify('info', 'No changes made to save');
      return;
    }
    setSaving(true);
    try {
      const outcome = await sendMutation(client, MODIFY_TERMINAL_REPORTS, {
        input: { reports: changed.map(payloadOf) },
      });
      if (outcome.kind === 'unreached') {
        notify('error', NETWORK_FAILURE);
        return;
      }
      if (outcome.kind === 'refused') {
        notify('error', outcome.message || 'An error occurred');
        return;
      }
      const back = new Map((outcome.data.modifyTerminalReports ?? []).map((r) => [r.id, r]));
      setSaved((before) => new Map([...before, ...back]));
      setWorking((before) => before.map((r) => back.get(r.id) ?? r));
      const n = back.size;
      notify('success', `Personal development saved for ${counted(n, 'student')}`);
    } finally {
      setSaving(false);
    }
  }, [changed, client, notify]);

  return { saved, working, setWorking, changed, loading, error, saving, save, reset };
}
