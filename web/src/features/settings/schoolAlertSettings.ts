// The early-warning check's settings as the server answers them, and what a rule's tick sends.

export interface SchoolAlertRuleSetting {
  rule: string;
  label: string;
  description: string;
  howWorkedOut: string;
  enabled: boolean;
}

export interface SchoolAlertSettings {
  enabled: boolean;
  lastRunAt: string | null;
  rules: SchoolAlertRuleSetting[];
}

/** Every rule that is off once `rule` is turned on or off, in the server's order. */
export function rulesOffAfter(settings: SchoolAlertSettings, rule: string, on: boolean): string[] {
  return settings.rules.filter((r) => (r.rule === rule ? !on : !r.enabled)).map((r) => r.rule);
}
