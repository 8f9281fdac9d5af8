import type { PushRuleTable } from '../pushRules.js';

export const REPORT_RULES: PushRuleTable = {};
