import { markedScriptPushRule } from '../../ops/gradeReviews.js';
import type { PushRuleTable } from '../writeRule.js';

export const TEACHING_RULES: PushRuleTable = {
  grade_records: markedScriptPushRule,
};
