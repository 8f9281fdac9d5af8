import { parseWhenUsed } from './parseWhenUsed';

// The accountability ledger, read and checked on the school's server (online only), the score
// correction made through it, and the payment and incident documents that write ledger entries.

export const LEDGER_EVENT_FIELDS = `
  fragment LedgerEventFields on LedgerEvent {
    id seq at action actionLabel recordLabel studentName student term reason flags reportTiming
    snapshot
    actor { id model name role }
    via { kind name }
    record { model id }
    changes { field label from to }
    links { model id label }
  }
`;

export const MY_LEDGER_ACCESS = parseWhenUsed(`
  query MyLedgerAccess {
    myLedgerAccess { canView canVerify groups { key label actions { action label } } }
  }
`);

export const LEDGER_EVENTS = parseWhenUsed(`
  query LedgerEvents($filter: LedgerFilter, $before: Int, $limit: Int) {
    ledgerEvents(filter: $filter, before: $before, limit: $limit) {
      nextBefore
      items { ...LedgerEventFields }
    }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const RECORD_HISTORY = parseWhenUsed(`
  query RecordHistory($model: String!, $id: ID!) {
    recordHistory(model: $model, id: $id) { ...LedgerEventFields }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const STUDENT_LEDGER = parseWhenUsed(`
  query StudentLedger($student: ID!, $term: ID) {
    studentLedger(student: $student, term: $term) { ...LedgerEventFields }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const VERIFY_LEDGER = parseWhenUsed(`
  query VerifyLedger {
    verifyLedger {
      ok checked lastSeq firstBrokenSeq problem missing otherKey keyed checkedAt
      checkpointsChecked checkpointMismatches
    }
  }
`);

export const LEDGER_CHECKPOINTS = parseWhenUsed(`
  query LedgerCheckpoints {
    ledgerCheckpoints { emailEnabled email items { id seq at emailedTo emailedAt } }
  }
`);

export const CHECK_LEDGER_ENTRY = parseWhenUsed(`
  query CheckLedgerEntry($seq: Int!, $hash: String!) {
    checkLedgerEntry(seq: $seq, hash: $hash) { result at }
  }
`);

export const SEND_LEDGER_CHECKPOINT = parseWhenUsed(`
  mutation SendLedgerCheckpoint {
    sendLedgerCheckpoint { id seq emailedTo emailedAt }
  }
`);

export const SET_LEDGER_CHECKPOINT_EMAILS = parseWhenUsed(`
  mutation SetLedgerCheckpointEmails($enabled: Boolean!) {
    setLedgerCheckpointEmails(enabled: $enabled) { emailEnabled email }
  }
`);

export const CORRECT_GRADE = parseWhenUsed(`
  mutation CorrectGrade($id: ID!, $percentage: Float!, $reason: String) {
    correctGrade(id: $id, percentage: $percentage, reason: $reason) { id percentage }
  }
`);

export const STUDENT_SCORES_FOR_CORRECTION = parseWhenUsed(`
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

export const REVERSE_PAYMENT = parseWhenUsed(`
  mutation ReversePayment($id: ID!, $reason: String!) {
    reversePayment(id: $id, reason: $reason) { id status reversedAt reversalReason }
  }
`);

export const RECONCILE_PAYMENTS = parseWhenUsed(`
  mutation ReconcilePayments($input: ReconcilePaymentsInput!) {
    reconcilePayments(input: $input) { id reconciledAt reconciliationRef }
  }
`);

export const UNRECONCILE_PAYMENT = parseWhenUsed(`
  mutation UnreconcilePayment($id: ID!, $reason: String!) {
    unreconcilePayment(id: $id, reason: $reason) { id reconciledAt reconciliationRef }
  }
`);

export const ACKNOWLEDGE_INCIDENT = parseWhenUsed(`
  mutation AcknowledgeIncident($id: ID!, $note: String) {
    acknowledgeIncident(id: $id, note: $note) { role name at note }
  }
`);

export const INCIDENT_ACKNOWLEDGMENTS = parseWhenUsed(`
  query IncidentAcknowledgments($id: ID!) {
    disciplinaryRecord(id: $id) { id acknowledgments { role name at note } }
  }
`);
