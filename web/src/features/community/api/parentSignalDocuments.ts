import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type { ParentSignalsListAnswer, ParentSignalsListVariables } from '@/sync/answers.generated';

// Parents' read signals of the items the school sends them (published terminal reports,
// announcements), and the follow-up to the parents who have not opened or acknowledged one.

export const PARENT_SIGNALS_LIST = parseWhenUsed<
  ParentSignalsListAnswer,
  ParentSignalsListVariables
>(`
  query ParentSignalsList($since: String) {
    parentSignalsList(since: $since) {
      kind itemId title sentAt parents opened acknowledged requiresAcknowledgement
    }
  }
`);
