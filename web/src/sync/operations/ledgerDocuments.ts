import { parseWhenUsed } from './parseWhenUsed';
import type {
  AcknowledgeIncidentAnswer,
  AcknowledgeIncidentVariables,
  IncidentAcknowledgmentsAnswer,
  IncidentAcknowledgmentsVariables,
  MyLedgerAccessAnswer,
  MyLedgerAccessVariables,
  RecordHistoryAnswer,
  RecordHistoryVariables,
  StudentLedgerAnswer,
  StudentLedgerVariables,
} from '@/sync/answers.generated';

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

export const MY_LEDGER_ACCESS = parseWhenUsed<MyLedgerAccessAnswer, MyLedgerAccessVariables>(`
  query MyLedgerAccess {
    myLedgerAccess { canView canVerify groups { key label actions { action label } } }
  }
`);

export const RECORD_HISTORY = parseWhenUsed<RecordHistoryAnswer, RecordHistoryVariables>(`
  query RecordHistory($model: String!, $id: ID!) {
    recordHistory(model: $model, id: $id) { ...LedgerEventFields }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const STUDENT_LEDGER = parseWhenUsed<StudentLedgerAnswer, StudentLedgerVariables>(`
  query StudentLedger($student: ID!, $term: ID) {
    studentLedger(student: $student, term: $term) { ...LedgerEventFields }
  }
  ${LEDGER_EVENT_FIELDS}
`);

export const ACKNOWLEDGE_INCIDENT = parseWhenUsed<
  AcknowledgeIncidentAnswer,
  AcknowledgeIncidentVariables
>(`
  mutation AcknowledgeIncident($id: ID!, $note: String) {
    acknowledgeIncident(id: $id, note: $note) { role name at note }
  }
`);

export const INCIDENT_ACKNOWLEDGMENTS = parseWhenUsed<
  IncidentAcknowledgmentsAnswer,
  IncidentAcknowledgmentsVariables
>(`
  query IncidentAcknowledgments($id: ID!) {
    disciplinaryRecord(id: $id) { id acknowledgments { role name at note } }
  }
`);
