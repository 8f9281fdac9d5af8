// The early-warning check's settings as the server answers them, and what a rule's tick sends.
import type {
  SchoolAlertSettingsAnswer,
  UpdateSchoolAlertSettingsVariables,
} from '@/sync/answers.generated';

export type SchoolAlertSettings = SchoolAlertSettingsAnswer['schoolAlertSettings'];
export type SchoolAlertRuleSetting = SchoolAlertSettings['rules'][number];
type AlertRule = SchoolAlertRuleSetting['rule'];

/** What a change of the card sends: the switch, or the rules that are off. */
export type SchoolAlertSettingsChange = UpdateSchoolAlertSettingsVariables;

/** Every rule that is off once `rule` is turned on or off, in the server's order. */
export function rulesOffAfter(
  settings: SchoolAlertSettings,
  rule: AlertRule,
  on: boolean,
): AlertRule[] {
  return settings.rules.filter((r) => (r.rule === rule ? !on : !r.enabled)).map((r) => r.rule);
}
