import type { PushRuleTable } from '../writeRule.js';

export const PEOPLE_RULES: PushRuleTable = {};
