import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CoverRulesAnswer,
  CoverRulesVariables,
  OpsRoomSettingsAnswer,
  OpsRoomSettingsVariables,
  UpdateCoverRulesAnswer,
  UpdateCoverRulesVariables,
  UpdateOpsRoomSettingsAnswer,
  UpdateOpsRoomSettingsVariables,
} from '@/sync/answers.generated';

// The Control Room, read from the school's server (online only).

const OPS_ROOM_SETTINGS_FIELDS = `
  fragment OpsRoomSettingsFields on OpsRoomSettings {
    enabled lastRunAt
    kinds {
      kind label about group dueFrom fixedWhen unit maxValue enabled dueFixed dueAfter
      escalateAfter adminAfter nextInLine
    }
  }
`;

export const OPS_ROOM_SETTINGS = parseWhenUsed<OpsRoomSettingsAnswer, OpsRoomSettingsVariables>(`
  query OpsRoomSettings {
    opsRoomSettings { ...OpsRoomSettingsFields }
  }
  ${OPS_ROOM_SETTINGS_FIELDS}
`);

export const UPDATE_OPS_ROOM_SETTINGS = parseWhenUsed<
  UpdateOpsRoomSettingsAnswer,
  UpdateOpsRoomSettingsVariables
>(`
  mutation UpdateOpsRoomSettings($enabled: Boolean, $kinds: [OpsKindSettingInput!]) {
    updateOpsRoomSettings(enabled: $enabled, kinds: $kinds) { ...OpsRoomSettingsFields }
  }
  ${OPS_ROOM_SETTINGS_FIELDS}
`);

export const COVER_RULES = parseWhenUsed<CoverRulesAnswer, CoverRulesVariables>(`
  query CoverRules {
    coverRules { maxCoversPerDay maxCoversPerWeek minFreePeriods allowOtherSubjects updatedByName }
  }
`);

export const UPDATE_COVER_RULES = parseWhenUsed<UpdateCoverRulesAnswer, UpdateCoverRulesVariables>(`
  mutation UpdateCoverRules($input: CoverRulesInput!) {
    updateCoverRules(input: $input) {
      maxCoversPerDay maxCoversPerWeek minFreePeriods allowOtherSubjects updatedByName
    }
  }
`);
