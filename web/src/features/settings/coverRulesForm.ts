// The cover rules as the settings card edits them: typed numbers until they are saved.
import type { ApolloClient } from '@apollo/client';
import { COVER_RULES } from './api/controlRoomDocuments';
import { MY_TIMETABLE_RECOVERY_ACCESS } from '../../sync/operations/staffAttendanceDocuments';
import { queryOrThrow } from '../../ui/data/serverCall';
import type { NumberText } from './schoolForms';
import { withinLimits } from './numberLimits';

export interface CoverRules {
  maxCoversPerDay: number;
  maxCoversPerWeek: number;
  minFreePeriods: number;
  allowOtherSubjects: boolean;
  updatedByName: string | null;
}

type CountKey = 'maxCoversPerDay' | 'maxCoversPerWeek' | 'minFreePeriods';

export type CoverRulesForm = Record<CountKey, NumberText> & { allowOtherSubjects: boolean };

export const COVER_RULE_FIELDS: readonly { key: CountKey; label: string; max: number }[] = [
  { key: 'maxCoversPerDay', label: 'Most covers for one teacher in a day', max: 10 },
  { key: 'maxCoversPerWeek', label: 'Most covers for one teacher in a week', max: 40 },
  { key: 'minFreePeriods', label: 'Free periods each teacher keeps in a day', max: 10 },
];

/** The three counts as whole numbers within their bounds, and the tick. */
export function coverRulesInput(form: CoverRulesForm, loaded: CoverRules) {
  const counts = Object.fromEntries(
    COVER_RULE_FIELDS.map((f) => [
      f.key,
      Math.round(withinLimits(form[f.key], loaded[f.key], { min: 0, max: f.max })),
    ]),
  ) as Record<CountKey, number>;
  return { ...counts, allowOtherSubjects: form.allowOtherSubjects };
}

export interface LoadedCoverRules {
  /** Null while the server keeps timetable recovery off for this person. */
  rules: CoverRules | null;
  canEditRules: boolean;
}

/** The rules, asked for only when the server lets this person plan cover at all. */
export async function loadCoverRules(client: ApolloClient<unknown>): Promise<LoadedCoverRules> {
  const access = await queryOrThrow(client, MY_TIMETABLE_RECOVERY_ACCESS);
  const recovery = access.myTimetableRecoveryAccess;
  if (!recovery?.enabled) return { rules: null, canEditRules: false };
  const data = await queryOrThrow(client, COVER_RULES);
  return { rules: data.coverRules, canEditRules: recovery.canEditRules === true };
}
