import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { queryOrThrow } from '../data/serverCall';
import { CASS_SCORE_RULES } from '../../sync/operations/cassDocuments';
import {
  DEFAULT_CASS_SCORE_RULES,
  normaliseCassScoreRules,
  type CassScoreRules,
} from '@tvh/common/grades/cassScoreRules';

/**
 * The school's CASS rules, read once per school. Until they arrive, and when they cannot be read
 * (offline, a server error), the defaults apply.
 */
export function useCassScoreRules(schoolId: string | null): CassScoreRules {
  const client = useApolloClient();
  const [rules, setRules] = useState<CassScoreRules>(DEFAULT_CASS_SCORE_RULES);
  useEffect(() => {
    setRules(DEFAULT_CASS_SCORE_RULES);
    if (!schoolId) return;
    let live = true;
    queryOrThrow(client, CASS_SCORE_RULES, { school: schoolId })
      .then((data) => live && setRules(normaliseCassScoreRules(data.cassScoreRules)))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [client, schoolId]);
  return rules;
}
