import { libraryPushRule } from '../../ops/library.js';
import type { PushRuleTable } from '../writeRule.js';

export const CAMPUS_RULES: PushRuleTable = {
  library_books: libraryPushRule,
  book_loans: libraryPushRule,
};
