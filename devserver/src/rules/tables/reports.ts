import type { PushRuleTable } from '../writeRule.js';

export const REPORT_RULES: PushRuleTable = {};
