import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { GAMIFICATION_SETTINGS_FIELDS } from '@/sync/operations/studentPointsDocuments';
import type {
  SchoolGradeLevelsAnswer,
  SchoolGradeLevelsVariables,
  SetSchoolGradeLevelsAnswer,
  SetSchoolGradeLevelsVariables,
  UpdateGamificationSettingsAnswer,
  UpdateGamificationSettingsVariables,
} from '@/sync/answers.generated';

// What the students' app is tuned by: the points rules and each class's common grade level.
// Read from the network only; the student page reads the points settings with the same fields.

export const UPDATE_GAMIFICATION_SETTINGS = parseWhenUsed<
  UpdateGamificationSettingsAnswer,
  UpdateGamificationSettingsVariables
>(`
  mutation UpdateGamificationSettings($schoolId: ID!, $input: GamificationSettingsInput!) {
    updateGamificationSettings(schoolId: $schoolId, input: $input) {
      ...GamificationSettingsFields
    }
  }
  ${GAMIFICATION_SETTINGS_FIELDS}
`);

const GRADE_LEVEL = 'index className gradeLevel automatic corrected';

export const SCHOOL_GRADE_LEVELS = parseWhenUsed<
  SchoolGradeLevelsAnswer,
  SchoolGradeLevelsVariables
>(`
  query SchoolGradeLevels {
    schoolGradeLevels { ${GRADE_LEVEL} }
  }
`);

export const SET_SCHOOL_GRADE_LEVELS = parseWhenUsed<
  SetSchoolGradeLevelsAnswer,
  SetSchoolGradeLevelsVariables
>(`
  mutation SetSchoolGradeLevels($levels: [Int]!) {
    setSchoolGradeLevels(levels: $levels) { ${GRADE_LEVEL} }
  }
`);
