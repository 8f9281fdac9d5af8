import { enumTypeDef } from '../../graphql/enumType.js';
import { TIMETABLE_STATUSES } from './timetableReview.js';
// The timetables domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const timetablesTypeDefs = /* GraphQL */ `
  extend type Timetable {
    basedOn: TimetableBasedOn
    pendingConstraintChanges: TimetablePendingConstraintChanges
    constraints: [TimetableConstraints]
    facilityBookingChanges: [TimetableFacilityBookingChanges]
    teacherScheduleChanges: [TimetableTeacherScheduleChanges]
  }

  type TimetableBasedOn {
    id: ID
    category: String
    version: Float
  }

  type TimetablePendingConstraintChanges {
    hasChanges: Boolean
    enforced: Boolean
    category: String
    changes: [TimetablePendingConstraintChangesChanges]
    constraint: JSON
  }

  type TimetablePendingConstraintChangesChanges {
    day: String
    kind: String
    period: Float
    previousPeriod: Float
    lessonRemoved: Boolean
    lesson: JSON
    message: String
  }

  type ClassTimetableSubjectOption {
    id: ID!
    name: String
    category: String
    teachers: [ClassTimetableSubjectOptionTeachers!]!
  }

  type ClassTimetableSubjectOptionTeachers {
    id: ID!
    firstName: String
    lastName: String
    restricted: Boolean!
    windows: [TimeWindow]!
  }

  type TeacherCommitment {
    teacher: String!
    day: String!
    period: Float!
    classSection: ClasseSections
    subject: NamedRef
  }

  type ClassTimetableFacilityOption {
    id: ID
    name: String
    location: JSON
    capacity: JSON
    restricted: Boolean
    windows: [TimeWindow]
    bookings: [ClassTimetableFacilityOptionBookings]
  }

  type ClassTimetableFacilityOptionBookings {
    day: String
    period: Float
    start: String
    end: String
    classLabel: String
  }

  type TimetableConstraintApplication {
    timetable: Timetable!
    conflicts: [TimetableConflict!]!
  }

  type TimetablePage {
    items: [Timetable!]
    total: Int
    hasMore: Boolean
    page: Int
    limit: Int
  }

  type ClasseClassTeacher {
    id: ID
    firstName: String
    lastName: String
    email: String
  }

  type TimetableFacilityBookingChanges {
    id: ID
    facility: NamedRef
    fixedBookings: [TimetableFacilityBookingChangesFixedBookings]
  }

  type TimetableFacilityBookingChangesFixedBookings {
    day: String
    period: Float
    timeStart: String
    timeEnd: String
    subject: RecordRef
    class: RecordRef
  }

  type TimetableTeacherScheduleChanges {
    id: ID
    teacher: PersonName
    fixedSchedules: [TimetableFacilityBookingChangesFixedBookings]
  }

  type TimetableStatusResult {
    timetable: TimetableStatusResultTimetable!
    conflicts: [TimetableConflict!]!
  }

  type TimetableStatusResultTimetable {
    id: ID
    status: String
    syncStatus: String
    version: Float
    updatedAt: String
    class: TimetableStatusResultTimetableClass
  }

  type TimetableStatusResultTimetableClass {
    id: ID
    section: String
    class: TimetableStatusResultTimetableClassClass
  }

  type TimetableStatusResultTimetableClassClass {
    name: String
    class: Float
    status: String
  }

  "A period of the week a timetable gives a teacher in two classes at once."
  type TimetableConflict {
    teacher: String!
    day: String!
    period: Float!
  }

  type TeacherAvailabilityConflictSlots {
    day: String
    period: Float
    detectedAt: String
    existing: TeacherAvailabilityConflictSlotsExisting
    incoming: TeacherAvailabilityConflictSlotsExisting
  }

  type TeacherAvailabilityConflictSlotsExisting {
    timeStart: String
    timeEnd: String
    sourceTimetable: TeacherAvailabilityConflictSlotsExistingSourceTimetable
    classSection: ClassSection
    subject: NamedRef
    facility: NamedRef
  }

  type TeacherAvailabilityConflictSlotsExistingSourceTimetable {
    id: ID
    status: String
  }

  type AvailabilityConflictResolution {
    teacher: String
    winningTimetableId: ID
    loserTimetableId: ID
  }

  extend type TimetableConstraint {
    constraints: [TimetableConstraints]
  }

  input GetOrCreateClassTimetableInput {
    classSection: String
  }

  input SaveClassTimetableInput {
    id: ID
    constraints: [JSON]
  }

  input TimetableQueryInput {
    school: String
    page: Int
    limit: PageSize
    sortBy: String
    sortOrder: String
    status: String
    syncStatus: String
  }

  ${enumTypeDef(
    'Timetable_Status_Enum',
    TIMETABLE_STATUSES,
    'Where the review of a class timetable stands.',
  )}

  input TimetableConstraintInput {
    category: String
    constraints: [JSON]
    enforce: Boolean
    school: String
  }

  input TimetableConstraintsInput {
    enforce: Boolean
    constraints: [JSON]
    school: String
  }

  extend type Query {
    classSectionTimetable(classSection: ID): Timetable
    classTimetableSubjectOptions(classSection: ID): [ClassTimetableSubjectOption!]!
    teacherCommitments(teacherIds: [ID!], excludeTimetableId: ID): [TeacherCommitment!]!
    classTimetableFacilityOptions(
      classSection: ID
      excludeTimetableId: ID
    ): [ClassTimetableFacilityOption]
    timetables(input: TimetableQueryInput): TimetablePage
    availabilityConflicts: [TeacherAvailability!]
  }

  extend type Mutation {
    getOrCreateClassTimetable(input: GetOrCreateClassTimetableInput): Timetable!
    saveClassTimetable(input: SaveClassTimetableInput): Timetable!
    submitClassTimetable(id: ID): Timetable
    applyTimetableConstraintChanges(id: ID): TimetableConstraintApplication!
    modifyTimetableConstraint(input: TimetableConstraintInput): TimetableConstraint
    modifyTimetableConstraints(input: TimetableConstraintsInput): [TimetableConstraint!]
    setTimetableStatus(id: ID, status: Timetable_Status_Enum): TimetableStatusResult!
    resolveTeacherAvailabilityConflict(
      teacherId: ID
      day: String
      period: Int
      winningTimetableId: ID
    ): AvailabilityConflictResolution
  }
`;
