import { parse } from 'graphql';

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

export const MY_LEDGER_ACCESS = parse(`
  query MyLedgerAccess {
    myLedgerAccess { canView canVerify groups { key label actions { action label } } }
  }
`);

export const LEDGER_EVENTS = parse(`
  query LedgerEvents($filter: LedgerFilter, $before: Int, $limit: Int) {
    ledgerEvents(filter: $filter, before: $before, limit: $limit) {
      nextBefore
      items { ...LedgerEventFields }
    }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const RECORD_HISTORY = parse(`
  query RecordHistory($model: String!, $id: ID!) {
    recordHistory(model: $model, id: $id) { ...LedgerEventFields }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const STUDENT_LEDGER = parse(`
  query StudentLedger($student: ID!, $term: ID) {
    studentLedger(student: $student, term: $term) { ...LedgerEventFields }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const VERIFY_LEDGER = parse(`
  query VerifyLedger {
    verifyLedger {
      ok checked lastSeq firstBrokenSeq problem missing otherKey keyed checkedAt
      checkpointsChecked checkpointMismatches
    }
  }
`);

export const LEDGER_CHECKPOINTS = parse(`
  query LedgerCheckpoints {
    ledgerCheckpoints { emailEnabled email items { id seq at emailedTo emailedAt } }
  }
`);

export const CHECK_LEDGER_ENTRY = parse(`
  query CheckLedgerEntry($seq: Int!, $hash: String!) {
    checkLedgerEntry(seq: $seq, hash: $hash) { result at }
  }
`);

export const SEND_LEDGER_CHECKPOINT = parse(`
  mutation SendLedgerCheckpoint {
    sendLedgerCheckpoint { id seq emailedTo emailedAt }
  }
`);

export const SET_LEDGER_CHECKPOINT_EMAILS = parse(`
  mutation SetLedgerCheckpointEmails($enabled: Boolean!) {
    setLedgerCheckpointEmails(enabled: $enabled) { emailEnabled email }
  }
`);

export const CORRECT_GRADE = parse(`
  mutation CorrectGrade($id: ID!, $percentage: Float!, $reason: String) {
    correctGrade(id: $id, percentage: $percentage, reason: $reason) { id percentage }
  }
`);

export const STUDENT_SCORES_FOR_CORRECTION = parse(`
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

export const REVERSE_PAYMENT = parse(`
  mutation ReversePayment($id: ID!, $reason: String!) {
    reversePayment(id: $id, reason: $reason) { id status reversedAt reversalReason }
  }
`);

export const RECONCILE_PAYMENTS = parse(`
  mutation ReconcilePayments($input: ReconcilePaymentsInput!) {
    reconcilePayments(input: $input) { id reconciledAt reconciliationRef }
  }
`);

export const UNRECONCILE_PAYMENT = parse(`
  mutation UnreconcilePayment($id: ID!, $reason: String!) {
    unreconcilePayment(id: $id, reason: $reason) { id reconciledAt reconciliationRef }
  }
`);

export const ACKNOWLEDGE_INCIDENT = parse(`
  mutation AcknowledgeIncident($id: ID!, $note: String) {
    acknowledgeIncident(id: $id, note: $note) { role name at note }
  }
`);

export const INCIDENT_ACKNOWLEDGMENTS = parse(`
  query IncidentAcknowledgments($id: ID!) {
    disciplinaryRecord(id: $id) { id acknowledgments { role name at note } }
  }
`);
