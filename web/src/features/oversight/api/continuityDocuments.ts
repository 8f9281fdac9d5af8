import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AddContinuityChecklistItemAnswer,
  AddContinuityChecklistItemVariables,
  AddContinuityNoteAnswer,
  AddContinuityNoteVariables,
  ContinuityChecklistTemplateAnswer,
  ContinuityChecklistTemplateVariables,
  ContinuityIncidentsAnswer,
  ContinuityIncidentsVariables,
  MyContinuityAccessAnswer,
  MyContinuityAccessVariables,
  SetContinuityChecklistItemAnswer,
  SetContinuityChecklistItemVariables,
  SetContinuityStatusAnswer,
  SetContinuityStatusVariables,
  StartContinuityIncidentAnswer,
  StartContinuityIncidentVariables,
  UpdateContinuityIncidentAnswer,
  UpdateContinuityIncidentVariables,
} from '@/sync/answers.generated';

// School Continuity incidents read and written on the school's server (the staff screens), and
// the school's own checklist items for the settings panel.

const CONTINUITY_INCIDENT_FIELDS = `
  fragment ContinuityIncidentFields on ContinuityIncidentView {
    id kinds kindLabels title status statusLabel startedAt startedByName recoveringAt
    closedAt closedByName summary openRecoveryItems version updatedAt
    affected { classSections staff devices classSectionNames staffPeople { id name } }
    checklist { key label phase kind link done doneAt doneByName note changedAt }
    log { id kind text byName deviceAt receivedAt writtenOffline }
  }
`;

export const MY_CONTINUITY_ACCESS = parseWhenUsed<
  MyContinuityAccessAnswer,
  MyContinuityAccessVariables
>(`
  query MyContinuityAccess {
    myContinuityAccess { canManage isAdmin }
  }
`);

export const CONTINUITY_INCIDENTS = parseWhenUsed<
  ContinuityIncidentsAnswer,
  ContinuityIncidentsVariables
>(`
  query ContinuityIncidents($status: ContinuityStatus, $limit: Int) {
    continuityIncidents(status: $status, limit: $limit) { ...ContinuityIncidentFields }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const CONTINUITY_CHECKLIST_TEMPLATE = parseWhenUsed<
  ContinuityChecklistTemplateAnswer,
  ContinuityChecklistTemplateVariables
>(`
  query ContinuityChecklistTemplate {
    continuityChecklistTemplate { kind label items { key label phase kind link done } }
  }
`);

export const START_CONTINUITY_INCIDENT = parseWhenUsed<
  StartContinuityIncidentAnswer,
  StartContinuityIncidentVariables
>(`
  mutation StartContinuityIncident($input: StartContinuityIncidentInput!) {
    startContinuityIncident(input: $input) { ...ContinuityIncidentFields }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const UPDATE_CONTINUITY_INCIDENT = parseWhenUsed<
  UpdateContinuityIncidentAnswer,
  UpdateContinuityIncidentVariables
>(`
  mutation UpdateContinuityIncident($id: ID!, $input: UpdateContinuityIncidentInput!) {
    updateContinuityIncident(id: $id, input: $input) { ...ContinuityIncidentFields }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const ADD_CONTINUITY_NOTE = parseWhenUsed<
  AddContinuityNoteAnswer,
  AddContinuityNoteVariables
>(`
  mutation AddContinuityNote($id: ID!, $text: String!, $kind: ContinuityLogKind) {
    addContinuityNote(id: $id, text: $text, kind: $kind) { ...ContinuityIncidentFields }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const SET_CONTINUITY_CHECKLIST_ITEM = parseWhenUsed<
  SetContinuityChecklistItemAnswer,
  SetContinuityChecklistItemVariables
>(`
  mutation SetContinuityChecklistItem($id: ID!, $key: String!, $done: Boolean!, $note: String) {
    setContinuityChecklistItem(id: $id, key: $key, done: $done, note: $note) {
      ...ContinuityIncidentFields
    }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const ADD_CONTINUITY_CHECKLIST_ITEM = parseWhenUsed<
  AddContinuityChecklistItemAnswer,
  AddContinuityChecklistItemVariables
>(`
  mutation AddContinuityChecklistItem($id: ID!, $label: String!, $phase: ContinuityPhase!) {
    addContinuityChecklistItem(id: $id, label: $label, phase: $phase) {
      ...ContinuityIncidentFields
    }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const SET_CONTINUITY_STATUS = parseWhenUsed<
  SetContinuityStatusAnswer,
  SetContinuityStatusVariables
>(`
  mutation SetContinuityStatus($id: ID!, $status: ContinuityStatus!, $summary: String) {
    setContinuityStatus(id: $id, status: $status, summary: $summary) {
      ...ContinuityIncidentFields
    }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);
