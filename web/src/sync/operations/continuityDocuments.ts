import { parse } from 'graphql';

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

export const MY_CONTINUITY_ACCESS = parse(`
  query MyContinuityAccess {
    myContinuityAccess { canManage isAdmin }
  }
`);

export const CONTINUITY_INCIDENTS = parse(`
  query ContinuityIncidents($status: ContinuityStatus, $limit: Int) {
    continuityIncidents(status: $status, limit: $limit) { ...ContinuityIncidentFields }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const CONTINUITY_CHECKLIST_TEMPLATE = parse(`
  query ContinuityChecklistTemplate {
    continuityChecklistTemplate { kind label items { key label phase kind link done } }
  }
`);

export const START_CONTINUITY_INCIDENT = parse(`
  mutation StartContinuityIncident($input: StartContinuityIncidentInput!) {
    startContinuityIncident(input: $input) { ...ContinuityIncidentFields }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const UPDATE_CONTINUITY_INCIDENT = parse(`
  mutation UpdateContinuityIncident($id: ID!, $input: UpdateContinuityIncidentInput!) {
    updateContinuityIncident(id: $id, input: $input) { ...ContinuityIncidentFields }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const ADD_CONTINUITY_NOTE = parse(`
  mutation AddContinuityNote($id: ID!, $text: String!, $kind: ContinuityLogKind) {
    addContinuityNote(id: $id, text: $text, kind: $kind) { ...ContinuityIncidentFields }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const SET_CONTINUITY_CHECKLIST_ITEM = parse(`
  mutation SetContinuityChecklistItem($id: ID!, $key: String!, $done: Boolean!, $note: String) {
    setContinuityChecklistItem(id: $id, key: $key, done: $done, note: $note) {
      ...ContinuityIncidentFields
    }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const ADD_CONTINUITY_CHECKLIST_ITEM = parse(`
  mutation AddContinuityChecklistItem($id: ID!, $label: String!, $phase: ContinuityPhase!) {
    addContinuityChecklistItem(id: $id, label: $label, phase: $phase) {
      ...ContinuityIncidentFields
    }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const SET_CONTINUITY_STATUS = parse(`
  mutation SetContinuityStatus($id: ID!, $status: ContinuityStatus!, $summary: String) {
    setContinuityStatus(id: $id, status: $status, summary: $summary) {
      ...ContinuityIncidentFields
    }
  }
  ${CONTINUITY_INCIDENT_FIELDS}
`);

export const CONTINUITY_CHECKLIST_ITEMS = parse(`
  query ContinuityChecklistItems {
    continuityChecklistItems { id kind phase label order }
  }
`);

export const SAVE_CONTINUITY_CHECKLIST_ITEM = parse(`
  mutation SaveContinuityChecklistItem($input: ContinuityChecklistItemInput!) {
    saveContinuityChecklistItem(input: $input) { id kind phase label order }
  }
`);

export const DELETE_CONTINUITY_CHECKLIST_ITEM = parse(`
  mutation DeleteContinuityChecklistItem($id: ID!) {
    deleteContinuityChecklistItem(id: $id)
  }
`);
