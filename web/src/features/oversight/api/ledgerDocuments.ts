import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { LEDGER_EVENT_FIELDS } from '@/sync/operations/ledgerDocuments';
import type {
  CheckLedgerEntryAnswer,
  CheckLedgerEntryVariables,
  CorrectGradeAnswer,
  CorrectGradeVariables,
  LedgerCheckpointsAnswer,
  LedgerCheckpointsVariables,
  LedgerEventsAnswer,
  LedgerEventsVariables,
  SendLedgerCheckpointAnswer,
  SendLedgerCheckpointVariables,
  SetLedgerCheckpointEmailsAnswer,
  SetLedgerCheckpointEmailsVariables,
  StudentScoresForCorrectionAnswer,
  StudentScoresForCorrectionVariables,
  VerifyLedgerAnswer,
  VerifyLedgerVariables,
} from '@/sync/answers.generated';

// The accountability ledger, read and checked on the school's server (online only), the score
// correction made through it, and the payment and incident documents that write ledger entries.

export const LEDGER_EVENTS = parseWhenUsed<LedgerEventsAnswer, LedgerEventsVariables>(`
  query LedgerEvents($filter: LedgerFilter, $before: Int, $limit: Int) {
    ledgerEvents(filter: $filter, before: $before, limit: $limit) {
      nextBefore
      items { ...LedgerEventFields }
    }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const VERIFY_LEDGER = parseWhenUsed<VerifyLedgerAnswer, VerifyLedgerVariables>(`
  query VerifyLedger {
    verifyLedger {
      ok checked lastSeq firstBrokenSeq problem missing otherKey keyed checkedAt
      checkpointsChecked checkpointMismatches
    }
  }
`);

export const LEDGER_CHECKPOINTS = parseWhenUsed<
  LedgerCheckpointsAnswer,
  LedgerCheckpointsVariables
>(`
  query LedgerCheckpoints {
    ledgerCheckpoints { emailEnabled email items { id seq at emailedTo emailedAt } }
  }
`);

export const CHECK_LEDGER_ENTRY = parseWhenUsed<CheckLedgerEntryAnswer, CheckLedgerEntryVariables>(`
  query CheckLedgerEntry($seq: Int!, $hash: String!) {
    checkLedgerEntry(seq: $seq, hash: $hash) { result at }
  }
`);

export const SEND_LEDGER_CHECKPOINT = parseWhenUsed<
  SendLedgerCheckpointAnswer,
  SendLedgerCheckpointVariables
>(`
  mutation SendLedgerCheckpoint {
    sendLedgerCheckpoint { id seq emailedTo emailedAt }
  }
`);

export const SET_LEDGER_CHECKPOINT_EMAILS = parseWhenUsed<
  SetLedgerCheckpointEmailsAnswer,
  SetLedgerCheckpointEmailsVariables
>(`
  mutation SetLedgerCheckpointEmails($enabled: Boolean!) {
    setLedgerCheckpointEmails(enabled: $enabled) { emailEnabled email }
  }
`);

export const CORRECT_GRADE = parseWhenUsed<CorrectGradeAnswer, CorrectGradeVariables>(`
  mutation CorrectGrade($id: ID!, $percentage: Float!, $reason: String) {
    correctGrade(id: $id, percentage: $percentage, reason: $reason) { id percentage }
  }
`);

export const STUDENT_SCORES_FOR_CORRECTION = parseWhenUsed<
  StudentScoresForCorrectionAnswer,
  StudentScoresForCorrectionVariables
>(`
  query StudentScoresForCorrection($input: GradeQueryInput!) {
    grades(input: $input) {
      items {
        id percentage
        subject { id name }
        cass { id name }
        term { id name }
        question { id }
      }
    }
  }
`);
