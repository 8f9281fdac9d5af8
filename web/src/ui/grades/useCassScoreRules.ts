import { useApolloClient } from '@apollo/client';
import { useEffect, useMemo, useState } from 'react';
import { queryOrThrow } from '../data/serverCall';
import { CASS_SCORE_RULES } from '../../sync/operations/cassDocuments';
import {
  DEFAULT_CASS_SCORE_RULES,
  normaliseCassScoreRules,
  type CassScoreRules,
} from '@tvh/common/grades/cassScoreRules';

/** The hint of a control that waits for the school's CASS rules before it acts on them. */
export const READING_CASS_RULES = "Reading the school's CASS score rules…";

/**
 * The school's CASS rules, read once per school. Until they arrive, and when they cannot be read
 * (offline, a server error), the defaults apply; `settled` is false only while the school's
 * answer is still awaited, so a step that must follow the school's own rule can wait for it.
 */
export function useCassScoreRules(schoolId: string | null): CassScoreRules & { settled: boolean } {
  const client = useApolloClient();
  // The answer with the school it is for: a new school's rules are awaited afresh.
  const [known, setKnown] = useState<{ school: string; rules: CassScoreRules } | null>(null);
  useEffect(() => {
    if (!schoolId) return;
    let live = true;
    queryOrThrow(client, CASS_SCORE_RULES, { school: schoolId })
      .then((data) => {
        if (live)
          setKnown({ school: schoolId, rules: normaliseCassScoreRules(data.cassScoreRules) });
      })
      .catch(() => {
        if (live) setKnown({ school: schoolId, rules: DEFAULT_CASS_SCORE_RULES });
      });
    return () => {
      live = false;
    };
  }, [client, schoolId]);
  const answered = schoolId !== null && known?.school === schoolId;
  const rules = answered ? known.rules : DEFAULT_CASS_SCORE_RULES;
  return useMemo(() => ({ ...rules, settled: !schoolId || answered }), [rules, schoolId, answered]);
}
