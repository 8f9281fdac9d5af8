import { enumTypeDef } from '../../graphql/enumType.js';
import {
  CONTINUITY_KINDS,
  CONTINUITY_LOG_KINDS,
  CONTINUITY_PHASES,
} from '@tvh/common/config/continuity';
import { CONTINUITY_STATUSES } from './continuity.js';
import { MEMORY_ENTRY_KINDS, MEMORY_VISIBILITIES } from './schoolMemory.js';
// The oversight domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const oversightTypeDefs = /* GraphQL */ `
  type ContinuityAccess {
    canManage: Boolean!
    isAdmin: Boolean!
  }

  type ContinuityIncidentView {
    id: ID!
    kinds: [String]
    kindLabels: [String]
    title: String
    status: String
    statusLabel: String
    startedAt: String
    startedByName: String
    recoveringAt: String
    closedAt: String
    closedByName: String
    summary: String
    openRecoveryItems: Float
    version: Float
    updatedAt: String
    affected: ContinuityIncidentViewAffected
    checklist: [ContinuityIncidentViewChecklist]
    log: [ContinuityIncidentViewLog]
  }

  type ContinuityIncidentViewAffected {
    classSections: [JSON]
    staff: [JSON]
    devices: [String]
    classSectionNames: [JSON]
    staffPeople: [NamedRef]
  }

  type ContinuityIncidentViewChecklist {
    key: String
    label: String
    phase: String
    kind: String
    link: String
    done: Boolean
    doneAt: String
    doneByName: String
    note: String
    changedAt: String
  }

  type ContinuityIncidentViewLog {
    id: ID
    kind: String
    text: String
    byName: String
    deviceAt: String
    receivedAt: String
    writtenOffline: Boolean
  }

  type ContinuityTemplateEntry {
    kind: String!
    label: String!
    items: [ContinuityTemplateEntryItems!]!
  }

  type ContinuityTemplateEntryItems {
    key: String!
    label: String!
    phase: String
    kind: String!
    link: String
    done: Boolean!
  }

  type ContinuityChecklistItem {
    id: ID!
    kind: ContinuityKind!
    phase: ContinuityPhase!
    label: String!
    order: Float!
  }

  ${enumTypeDef(
    'ContinuityKind',
    CONTINUITY_KINDS,
    'What kind of incident a continuity item is for.',
  )}

  type OpsRoom {
    enabled: Boolean!
    asOf: String!
    isSchoolDay: Boolean!
    dayNote: String
    summary: OpsRoomSummary!
    live: OpsRoomLive!
    groups: [OpsRoomGroups!]
    items: [OpsItem!]
  }

  type OpsRoomSummary {
    open: Float!
    overdue: Float!
    dueToday: Float!
    escalated: Float!
    fixedToday: Float!
    notDoneInTime: Float!
  }

  type OpsRoomLive {
    lessonsNotStarted: Float!
    registersTaken: Float!
    registersTotal: Float!
    staffAway: Float!
  }

  type OpsRoomGroups {
    key: String!
    title: String!
    open: Float!
    overdue: Float!
  }

  type OpsItem {
    id: ID!
    kind: String
    kindLabel: String
    group: String
    title: String
    detail: String
    count: Int
    subjectLabel: String
    day: String
    target: OpsItemTarget
    owner: OpsItemOwner
    ownerSetByHand: Boolean
    dueAt: String
    dueSetByHand: Boolean
    overdue: Boolean!
    status: String
    escalationLevel: Float!
    escalationPath: [OpsItemEscalationPath]!
    fixedWhen: String
    canMarkDone: Boolean
    firstDetectedAt: String
    resolvedAt: String
    resolvedHow: String
    closedByName: String
    history: [HistoryEntry]!
  }

  type OpsItemTarget {
    kind: String
    id: ID
  }

  type OpsItemOwner {
    id: ID
    name: String
    isAdmin: Boolean!
  }

  type OpsItemEscalationPath {
    level: Float
    label: String
    at: String
    reached: Boolean
  }

  type OpsRoomSettings {
    enabled: Boolean!
    lastRunAt: String
    kinds: [OpsRoomSettingsKinds!]!
  }

  type OpsRoomSettingsKinds {
    kind: String!
    label: String!
    about: String!
    group: String!
    dueFrom: String!
    fixedWhen: String!
    unit: String!
    maxValue: Float!
    enabled: Boolean!
    dueFixed: String
    dueAfter: Float!
    escalateAfter: Float!
    adminAfter: Float!
    nextInLine: String!
  }

  type LedgerAccess {
    canView: Boolean!
    canVerify: Boolean!
    groups: [LedgerAccessGroups!]!
  }

  type LedgerAccessGroups {
    key: String!
    label: String!
    actions: [LedgerAccessGroupsActions!]!
  }

  type LedgerAccessGroupsActions {
    action: String!
    label: String
  }

  type LedgerEventPage {
    nextBefore: Float
    items: [LedgerEvent!]!
  }

  type LedgerEvent {
    id: ID
    seq: Float
    at: String
    action: String
    actionLabel: String
    recordLabel: String
    studentName: String
    student: String
    term: String
    reason: String
    flags: [String]
    reportTiming: String
    snapshot: JSON
    actor: LedgerEventActor
    via: LedgerEventVia
    record: ModelRef
    changes: [LedgerEventChanges]
    links: [LedgerEventLinks]
  }

  type LedgerEventActor {
    id: ID
    model: String
    name: String
    role: String
  }

  type LedgerEventVia {
    kind: String
    name: JSON
  }

  type LedgerEventChanges {
    field: String
    label: String
    from: JSON
    to: JSON
  }

  type LedgerEventLinks {
    model: String
    id: ID
    label: String
  }

  type LedgerCheck {
    ok: Boolean!
    checked: Float!
    lastSeq: Float!
    firstBrokenSeq: Float
    problem: String
    missing: [Float!]!
    otherKey: Float!
    keyed: Boolean!
    checkedAt: String!
    checkpointsChecked: Float!
    checkpointMismatches: [Float!]!
  }

  type LedgerCheckpoints {
    emailEnabled: Boolean!
    email: String
    items: [LedgerCheckpoint!]!
  }

  type LedgerEntryCheck {
    result: String!
    at: String
  }

  type LedgerCheckpoint {
    id: ID
    seq: Float
    emailedTo: String
    emailedAt: String
    at: String
  }

  type GradePage {
    items: [GradePageItems!]!
  }

  type GradePageItems {
    id: ID!
    percentage: Float
    subject: NamedRef
    cass: NamedRef
    term: NamedRef
    question: RecordRef
  }

  type IncidentAcknowledgment {
    role: String!
    name: String
    at: String!
    note: String
  }

  type TeacherActivity {
    id: ID!
    action: String!
    entity: String!
    description: String!
    createdAt: String
  }

  type MemoryAccess {
    isAdmin: Boolean!
    isLead: Boolean!
  }

  type MemoryEntryView {
    id: ID!
    kind: String
    kindLabel: String!
    title: String
    body: String
    excerpt: String!
    tags: [String]!
    result: String
    threadKey: String
    collected: Boolean!
    sourceModel: String
    occurredAt: String!
    visibility: String
    pinned: Boolean!
    canEdit: Boolean!
    updatedAt: String
    author: MemoryEntryViewAuthor
    links: [LedgerEventLinks]!
    history: [MemoryEntryViewHistory]!
  }

  type MemoryEntryViewAuthor {
    model: String
    name: String
  }

  type MemoryEntryViewHistory {
    at: String
    byName: String
    title: String
    body: String
  }

  type MemoryThreadSummary {
    key: String!
    title: String!
    count: Int!
    occurrences: Float!
    tried: Float!
    firstAt: String!
    lastAt: String!
    latestResult: String
  }

  type MemoryThread {
    key: String!
    title: String!
    note: String!
    entries: [MemoryEntryView!]!
  }

  type TimetableRecoveryAccess {
    enabled: Boolean
    canPlan: Boolean
    canEditRules: Boolean
  }

  ${enumTypeDef('ContinuityStatus', CONTINUITY_STATUSES, 'Where a continuity incident stands.')}

  input StartContinuityIncidentInput {
    kinds: [String]
    title: String
    note: String
    affected: JSON
  }

  input UpdateContinuityIncidentInput {
    kinds: [String]
    title: String
    affected: JSON
  }

  ${enumTypeDef(
    'ContinuityLogKind',
    CONTINUITY_LOG_KINDS,
    'What an entry of the log of a continuity incident records.',
  )}

  ${enumTypeDef('ContinuityPhase', CONTINUITY_PHASES, 'When a continuity checklist item is done.')}

  input ContinuityChecklistItemInput {
    id: JSON
    kind: String
    phase: String
    label: String
    order: Float
  }

  input UpdateOpsItemInput {
    dueAt: String
    ownerId: ID
    toAdmin: Boolean
    inProgress: Boolean
  }

  input OpsKindSettingInput {
    kind: String
    enabled: Boolean
    dueAfter: Float
    escalateAfter: Float
  }

  input LedgerFilter {
    group: String
    search: String
    student: String
    from: String
    to: String
    flag: String
  }

  input GradeQueryInput {
    student: String
    limit: PageSize
  }

  ${enumTypeDef('MemoryEntryKind', MEMORY_ENTRY_KINDS, 'What a school memory entry records.')}

  input SaveMemoryEntryInput {
    id: ID
    kind: String
    title: String
    body: String
    tags: [String]
    result: String
    visibility: String
    about: JSON
    threadKey: String
  }

  ${enumTypeDef('MemoryVisibility', MEMORY_VISIBILITIES, 'Who may read a school memory entry.')}

  extend type Query {
    myContinuityAccess: ContinuityAccess!
    continuityIncidents(status: ContinuityStatus, limit: Int): [ContinuityIncidentView!]!
    continuityChecklistTemplate: [ContinuityTemplateEntry!]!
    continuityChecklistItems: [ContinuityChecklistItem!]!
    opsRoom(refresh: Boolean): OpsRoom!
    opsRoomStats: OpsRoom!
    myOpsItems: [OpsItem!]!
    myTimetableRecoveryAccess: TimetableRecoveryAccess
    myLedgerAccess: LedgerAccess!
    ledgerEvents(filter: LedgerFilter, before: Int, limit: Int): LedgerEventPage!
    recordHistory(model: String, id: ID): [LedgerEvent]
    studentLedger(student: ID, term: ID): [LedgerEvent]
    verifyLedger: LedgerCheck!
    ledgerCheckpoints: LedgerCheckpoints!
    checkLedgerEntry(seq: Int, hash: String): LedgerEntryCheck!
    grades(input: GradeQueryInput): GradePage!
    disciplinaryRecord(id: ID): DisciplinaryRecord
    opsItems(limit: Int): [OpsItem!]!
    opsRoomSettings: OpsRoomSettings!
    myMemoryAccess: MemoryAccess!
    memoryEntries(
      search: String
      kind: MemoryEntryKind
      tag: String
      limit: Int
    ): [MemoryEntryView!]!
    memoryTags: [String!]!
    memoryThreads: [MemoryThreadSummary!]!
    memoryThread(key: String): MemoryThread
    memoryForItem(model: String, id: ID): MemoryThread
    teacherActivityLog(limit: Int): [TeacherActivity!]!
  }

  extend type Mutation {
    startContinuityIncident(input: StartContinuityIncidentInput): ContinuityIncidentView!
    updateContinuityIncident(id: ID, input: UpdateContinuityIncidentInput): ContinuityIncidentView!
    addContinuityNote(id: ID, text: String, kind: ContinuityLogKind): ContinuityIncidentView!
    setContinuityChecklistItem(
      id: ID
      key: String
      done: Boolean
      note: String
    ): ContinuityIncidentView!
    addContinuityChecklistItem(
      id: ID
      label: String
      phase: ContinuityPhase
    ): ContinuityIncidentView!
    setContinuityStatus(id: ID, status: ContinuityStatus, summary: String): ContinuityIncidentView!
    saveContinuityChecklistItem(input: ContinuityChecklistItemInput): ContinuityChecklistItem
    deleteContinuityChecklistItem(id: ID): Boolean
    sendLedgerCheckpoint: LedgerCheckpoint
    setLedgerCheckpointEmails(enabled: Boolean): LedgerCheckpoints!
    correctGrade(id: ID, percentage: Float, reason: String): GradeRecord
    acknowledgeIncident(id: ID, note: String): IncidentAcknowledgment
    updateOpsItem(id: ID, input: UpdateOpsItemInput): OpsItem
    addOpsItemNote(id: ID, text: String, inProgress: Boolean): OpsItem
    resolveOpsItem(id: ID, note: String): OpsItem
    dismissOpsItem(id: ID, note: String): OpsItem
    reopenOpsItem(id: ID): OpsItem
    updateOpsRoomSettings(enabled: Boolean, kinds: [OpsKindSettingInput!]): OpsRoomSettings!
    saveMemoryEntry(input: SaveMemoryEntryInput): MemoryEntryView
    deleteMemoryEntry(id: ID): Boolean
    pinMemoryEntry(id: ID, pinned: Boolean): MemoryEntryView
    setMemoryEntryVisibility(id: ID, visibility: MemoryVisibility): MemoryEntryView
  }
`;
