import { parseWhenUsed } from './parseWhenUsed';

// The Control Room, read from the school's server (online only).

export const OPS_ROOM_STATS = parseWhenUsed(`
  query OpsRoomStats {
    opsRoomStats {
      enabled asOf isSchoolDay dayNote
      summary { open overdue dueToday escalated fixedToday notDoneInTime }
      live { lessonsNotStarted registersTaken registersTotal staffAway }
    }
  }
`);

const OPS_ITEM_FIELDS = `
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

export const OPS_ROOM = parseWhenUsed(`
  query OpsRoom($refresh: Boolean) {
    opsRoom(refresh: $refresh) {
      enabled asOf isSchoolDay dayNote
      summary { open overdue dueToday escalated fixedToday notDoneInTime }
      live { lessonsNotStarted registersTaken registersTotal staffAway }
      groups { key title open overdue }
      items { ...OpsItemFields }
    }
  }
  ${OPS_ITEM_FIELDS}
`);

export const OPS_ITEMS_CLOSED = parseWhenUsed(`
  query OpsItemsClosed($limit: Int) {
    opsItems(limit: $limit) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const MY_OPS_ITEMS = parseWhenUsed(`
  query MyOpsItems {
    myOpsItems { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const UPDATE_OPS_ITEM = parseWhenUsed(`
  mutation UpdateOpsItem($id: ID!, $input: UpdateOpsItemInput!) {
    updateOpsItem(id: $id, input: $input) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const ADD_OPS_ITEM_NOTE = parseWhenUsed(`
  mutation AddOpsItemNote($id: ID!, $text: String!, $inProgress: Boolean) {
    addOpsItemNote(id: $id, text: $text, inProgress: $inProgress) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const RESOLVE_OPS_ITEM = parseWhenUsed(`
  mutation ResolveOpsItem($id: ID!, $note: String) {
    resolveOpsItem(id: $id, note: $note) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const DISMISS_OPS_ITEM = parseWhenUsed(`
  mutation DismissOpsItem($id: ID!, $note: String!) {
    dismissOpsItem(id: $id, note: $note) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const REOPEN_OPS_ITEM = parseWhenUsed(`
  mutation ReopenOpsItem($id: ID!) {
    reopenOpsItem(id: $id) { ...OpsItemFields }
  }
  ${OPS_ITEM_FIELDS}
`);

export const LESSON_COVER_OPTIONS = parseWhenUsed(`
  query LessonCoverOptions($periodAttendance: ID!) {
    lessonCoverOptions(periodAttendance: $periodAttendance) {
      id name teachesSubject lessonsToday coversThisWeek reasons overLimit limitReasons
    }
  }
`);

export const ASSIGN_LESSON_COVER = parseWhenUsed(`
  mutation AssignLessonCover($periodAttendance: ID!, $teacher: ID!, $note: String) {
    assignLessonCover(periodAttendance: $periodAttendance, teacher: $teacher, note: $note) {
      id
      cover { teacherId teacherName }
    }
  }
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

export const COVER_PLAN_BY_ID = parseWhenUsed(`
  query CoverPlanById($id: ID!) {
    coverPlan(id: $id) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

export const PROPOSE_COVER_PLAN = parseWhenUsed(`
  mutation ProposeCoverPlan($teacher: ID!, $date: String!) {
    proposeCoverPlan(teacher: $teacher, date: $date) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

export const SAVE_COVER_PLAN = parseWhenUsed(`
  mutation SaveCoverPlan($id: ID!, $lessons: [CoverPlanChoiceInput!]!) {
    saveCoverPlan(id: $id, lessons: $lessons) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

export const ACCEPT_COVER_PLAN = parseWhenUsed(`
  mutation AcceptCoverPlan($id: ID!, $lessons: [CoverPlanChoiceInput!]) {
    acceptCoverPlan(id: $id, lessons: $lessons) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

export const CANCEL_COVER_PLAN = parseWhenUsed(`
  mutation CancelCoverPlan($id: ID!) {
    cancelCoverPlan(id: $id) { ...CoverPlanFields }
  }
  ${COVER_PLAN_FIELDS}
`);

const OPS_ROOM_SETTINGS_FIELDS = `
  fragment OpsRoomSettingsFields on OpsRoomSettings {
    enabled lastRunAt
    kinds {
      kind label about group dueFrom fixedWhen unit maxValue enabled dueFixed dueAfter
      escalateAfter adminAfter nextInLine
    }
  }
`;

export const OPS_ROOM_SETTINGS = parseWhenUsed(`
  query OpsRoomSettings {
    opsRoomSettings { ...OpsRoomSettingsFields }
  }
  ${OPS_ROOM_SETTINGS_FIELDS}
`);

export const UPDATE_OPS_ROOM_SETTINGS = parseWhenUsed(`
  mutation UpdateOpsRoomSettings($enabled: Boolean, $kinds: [OpsKindSettingInput!]) {
    updateOpsRoomSettings(enabled: $enabled, kinds: $kinds) { ...OpsRoomSettingsFields }
  }
  ${OPS_ROOM_SETTINGS_FIELDS}
`);

export const COVER_RULES = parseWhenUsed(`
  query CoverRules {
    coverRules { maxCoversPerDay maxCoversPerWeek minFreePeriods allowOtherSubjects updatedByName }
  }
`);

export const UPDATE_COVER_RULES = parseWhenUsed(`
  mutation UpdateCoverRules($input: CoverRulesInput!) {
    updateCoverRules(input: $input) {
      maxCoversPerDay maxCoversPerWeek minFreePeriods allowOtherSubjects updatedByName
    }
  }
`);
