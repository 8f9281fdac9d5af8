import { parseWhenUsed } from './parseWhenUsed';
import type {
  MyParentSignalsAccessAnswer,
  MyParentSignalsAccessVariables,
  ParentSignalsAnswer,
  ParentSignalsVariables,
  SendParentFollowUpAnswer,
  SendParentFollowUpVariables,
} from '@/sync/answers.generated';

// Parents' read signals of the items the school sends them (published terminal reports,
// announcements), and the follow-up to the parents who have not opened or acknowledged one.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const MY_PARENT_SIGNALS_ACCESS = parseWhenUsed<
  MyParentSignalsAccessAnswer,
  MyParentSignalsAccessVariables
>(`
  query MyParentSignalsAccess { myParentSignalsAccess { enabled seesAll } }
`);

export const PARENT_SIGNALS = parseWhenUsed<ParentSignalsAnswer, ParentSignalsVariables>(`
  query ParentSignals($kind: ParentItemKind!, $id: ID!) {
    parentSignals(kind: $kind, id: $id) {
      kind itemId title sentAt parents reached opened acknowledged noRoute
      byClass { label parents reached opened acknowledged noRoute }
      rows {
        parentId parentName children classes channels { channel status text }
        reached noRoute openedAt acknowledgedAt remindersSent
      }
      note emailNote canFollowUp
    }
  }
`);

export const SEND_PARENT_FOLLOW_UP = parseWhenUsed<
  SendParentFollowUpAnswer,
  SendParentFollowUpVariables
>(`
  mutation SendParentFollowUp(
    $kind: ParentItemKind!
    $id: ID!
    $audience: FollowUpAudience!
    $parents: [ID!]
    $message: String!
  ) {
    sendParentFollowUp(
      kind: $kind
      id: $id
      audience: $audience
      parents: $parents
      message: $message
    ) {
      sent
    }
  }
`);
