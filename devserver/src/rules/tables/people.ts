import type { PushRuleTable } from '../pushRules.js';

export const PEOPLE_RULES: PushRuleTable = {};
