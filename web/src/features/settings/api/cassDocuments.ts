import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  UpdateCassScoreRulesAnswer,
  UpdateCassScoreRulesVariables,
} from '@/sync/answers.generated';

// What the Scores page and the CASS totals ask of the server. The grid is the server's copy:
// every read goes to the network, never to a cache.

export const UPDATE_CASS_SCORE_RULES = parseWhenUsed<
  UpdateCassScoreRulesAnswer,
  UpdateCassScoreRulesVariables
>(`
  mutation UpdateCassScoreRules($input: CassScoreRulesInput!) {
    updateCassScoreRules(input: $input) { missing absent excused publishWhenMissing }
  }
`);
