import { libraryPushRule } from '../../ops/library.js';
import type { PushRuleTable } from '../pushRules.js';

export const CAMPUS_RULES: PushRuleTable = {
  library_books: libraryPushRule,
  book_loans: libraryPushRule,
};
