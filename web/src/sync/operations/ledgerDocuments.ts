import { parseWhenUsed } from './parseWhenUsed';

// The accountability ledger, read and checked on the school's server (online only), the score
// correction made through it, and the payment and incident documents that write ledger entries.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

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
