import { parseWhenUsed } from './parseWhenUsed';
import type {
  IdCardSettingsAnswer,
  IdCardSettingsVariables,
  UpdateIdCardSettingsAnswer,
  UpdateIdCardSettingsVariables,
} from '@/sync/answers.generated';

// ID cards: the school's card settings, the student and staff card lists, issuing and
// replacing card codes, and the staff allowed to scan cards at the gate.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

const SETTINGS_FIELDS = `preset widthMm heightMm orientation bleedMm showGuardian showMedical
  showSignature showReturnNotice validUntil returnNote`;

export const ID_CARD_SETTINGS = parseWhenUsed<IdCardSettingsAnswer, IdCardSettingsVariables>(`
  query IdCardSettings($school: ID) {
    idCardSettings(school: $school) { ${SETTINGS_FIELDS} }
  }
`);

export const UPDATE_ID_CARD_SETTINGS = parseWhenUsed<
  UpdateIdCardSettingsAnswer,
  UpdateIdCardSettingsVariables
>(`
  mutation UpdateIdCardSettings($input: IdCardSettingsInput!) {
    updateIdCardSettings(input: $input) { ${SETTINGS_FIELDS} }
  }
`);
