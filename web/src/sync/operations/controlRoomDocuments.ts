import { parseWhenUsed } from './parseWhenUsed';
import type {
  AcceptCoverPlanAnswer,
  AcceptCoverPlanVariables,
  AddOpsItemNoteAnswer,
  AddOpsItemNoteVariables,
  CancelCoverPlanAnswer,
  CancelCoverPlanVariables,
  CoverPlanByIdAnswer,
  CoverPlanByIdVariables,
  DismissOpsItemAnswer,
  DismissOpsItemVariables,
  MyOpsItemsAnswer,
  MyOpsItemsVariables,
  ProposeCoverPlanAnswer,
  ProposeCoverPlanVariables,
  ReopenOpsItemAnswer,
  ReopenOpsItemVariables,
  ResolveOpsItemAnswer,
  ResolveOpsItemVariables,
  SaveCoverPlanAnswer,
  SaveCoverPlanVariables,
  UpdateOpsItemAnswer,
  UpdateOpsItemVariables,
} from '@/sync/answers.generated';

// The Control Room, read from the school's server (online only).
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const OPS_ITEM_FIELDS = `
  fragment OpsItemFields on OpsItem {
    id kind kindLabel group title detail count subjectLabel day
    target { kind id }
    owner { id name isAdmin }
    ownerSetByHand dueAt dueSetByHand overdue status escalationLevel
    escalationPath { level label at reached }
    fixedWhen canMarkDone firstDetectedAt resolvedAt resolvedHow closedByName
    history { at action byName text }
  }
`;

export const MY_OPS_ITEMS = parseWhenUsed<MyOpsItemsAnswer, MyOpsItemsVariables>(`
  query MyOpsItems {
    myOpsItems { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const UPDATE_OPS_ITEM = parseWhenUsed<UpdateOpsItemAnswer, UpdateOpsItemVariables>(`
  mutation UpdateOpsItem($id: ID!, $input: UpdateOpsItemInput!) {
    updateOpsItem(id: $id, input: $input) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const ADD_OPS_ITEM_NOTE = parseWhenUsed<AddOpsItemNoteAnswer, AddOpsItemNoteVariables>(`
  mutation AddOpsItemNote($id: ID!, $text: String!, $inProgress: Boolean) {
    addOpsItemNote(id: $id, text: $text, inProgress: $inProgress) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const RESOLVE_OPS_ITEM = parseWhenUsed<ResolveOpsItemAnswer, ResolveOpsItemVariables>(`
  mutation ResolveOpsItem($id: ID!, $note: String) {
    resolveOpsItem(id: $id, note: $note) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const DISMISS_OPS_ITEM = parseWhenUsed<DismissOpsItemAnswer, DismissOpsItemVariables>(`
  mutation DismissOpsItem($id: ID!, $note: String!) {
    dismissOpsItem(id: $id, note: $note) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const REOPEN_OPS_ITEM = parseWhenUsed<ReopenOpsItemAnswer, ReopenOpsItemVariables>(`
  mutation ReopenOpsItem($id: ID!) {
    reopenOpsItem(id: $id) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

const COVER_PLAN_FIELDS = `
  fragment CoverPlanFields on CoverPlan {
    id date weekday teacherId teacherName reason status acceptedAt acceptedByName
    lessons {
      key className period subjectName timeStart timeEnd proposedId proposedName
      chosenId chosenName note status
      options { id name lessonsToday coversThisWeek reasons overLimit limitReasons }
    }
    history { at action byName text }
  }
`;

export const COVER_PLAN_BY_ID = parseWhenUsed<CoverPlanByIdAnswer, CoverPlanByIdVariables>(`
  query CoverPlanById($id: ID!) {
    coverPlan(id: $id) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

export const PROPOSE_COVER_PLAN = parseWhenUsed<ProposeCoverPlanAnswer, ProposeCoverPlanVariables>(`
  mutation ProposeCoverPlan($teacher: ID!, $date: String!) {
    proposeCoverPlan(teacher: $teacher, date: $date) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

export const SAVE_COVER_PLAN = parseWhenUsed<SaveCoverPlanAnswer, SaveCoverPlanVariables>(`
  mutation SaveCoverPlan($id: ID!, $lessons: [CoverPlanChoiceInput!]!) {
    saveCoverPlan(id: $id, lessons: $lessons) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

export const ACCEPT_COVER_PLAN = parseWhenUsed<AcceptCoverPlanAnswer, AcceptCoverPlanVariables>(`
  mutation AcceptCoverPlan($id: ID!, $lessons: [CoverPlanChoiceInput!]) {
    acceptCoverPlan(id: $id, lessons: $lessons) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

export const CANCEL_COVER_PLAN = parseWhenUsed<CancelCoverPlanAnswer, CancelCoverPlanVariables>(`
  mutation CancelCoverPlan($id: ID!) {
    cancelCoverPlan(id: $id) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);
