import { parseWhenUsed } from './parseWhenUsed';
import type {
  CassScoreRulesAnswer,
  CassScoreRulesVariables,
  SaveCassGradesAnswer,
  SaveCassGradesVariables,
} from '@/sync/answers.generated';

// What the Scores page and the CASS totals ask of the server. The grid is the server's copy:
// every read goes to the network, never to a cache.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const CASS_SCORE_RULES = parseWhenUsed<CassScoreRulesAnswer, CassScoreRulesVariables>(`
  query CassScoreRules($school: ID!) {
    cassScoreRules(school: $school) { missing absent excused publishWhenMissing }
  }
`);

export const SAVE_CASS_GRADES = parseWhenUsed<SaveCassGradesAnswer, SaveCassGradesVariables>(`
  mutation saveCassGrades($input: SaveCassGradesInput!) {
    saveCassGrades(input: $input) {
      id student { id } subject { id } term { id } cass { id name percentage }
      percentage comment terminalReport { id } createdAt updatedAt
    }
  }
`);
