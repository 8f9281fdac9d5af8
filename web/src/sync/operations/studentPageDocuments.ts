import { parseWhenUsed } from './parseWhenUsed';
import { GAMIFICATION_SETTINGS_FIELDS } from './studentPointsDocuments';
import type {
  AwardHousePointsAnswer,
  AwardHousePointsVariables,
  GetGamificationSettingsAnswer,
  GetGamificationSettingsVariables,
} from '@/sync/answers.generated';

// What the student page asks of the server beyond the register's own documents.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const GET_GAMIFICATION_SETTINGS = parseWhenUsed<
  GetGamificationSettingsAnswer,
  GetGamificationSettingsVariables
>(`
  query GetGamificationSettings($schoolId: ID!) {
    gamificationSettings(schoolId: $schoolId) { ...GamificationSettingsFields }
  }
  ${GAMIFICATION_SETTINGS_FIELDS}
`);

export const AWARD_HOUSE_POINTS = parseWhenUsed<AwardHousePointsAnswer, AwardHousePointsVariables>(`
  mutation AwardHousePoints($schoolId: ID!, $houseId: ID!, $amount: Int!, $reason: String) {
    awardHousePoints(schoolId: $schoolId, houseId: $houseId, amount: $amount, reason: $reason) {
      id
    }
  }
`);
