import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ApplyTimetableConstraintChangesAnswer,
  ApplyTimetableConstraintChangesVariables,
  GetAvailabilityConflictsAnswer,
  GetAvailabilityConflictsVariables,
  GetClassTimetableAnswer,
  GetClassTimetableVariables,
  GetClassTimetableFacilityOptionsAnswer,
  GetClassTimetableFacilityOptionsVariables,
  GetClassTimetableSubjectOptionsAnswer,
  GetClassTimetableSubjectOptionsVariables,
  GetOrCreateClassTimetableAnswer,
  GetOrCreateClassTimetableVariables,
  GetTeacherCommitmentsAnswer,
  GetTeacherCommitmentsVariables,
  GetTimetablesAnswer,
  GetTimetablesVariables,
  ResolveAvailabilityConflictAnswer,
  ResolveAvailabilityConflictVariables,
  SaveClassTimetableAnswer,
  SaveClassTimetableVariables,
  SetTimetableStatusAnswer,
  SetTimetableStatusVariables,
  SubmitClassTimetableAnswer,
  SubmitClassTimetableVariables,
} from '@/sync/answers.generated';

// A class teacher's timetable (the builder) and the administrator's review of all of them.

const WEEK = `
  constraints {
    day
    periods {
      number
      name
      timeStart
      timeEnd
      fixed
      locked
      events {
        event
        type
        note
        subject { id name }
        teacher { id firstName lastName }
        facility { id name }
      }
    }
  }
`;

const CHANGES = `changes { day kind period previousPeriod lessonRemoved lesson message }`;

export const TIMETABLE_FIELDS = `
  fragment TimetableFields on Timetable {
    id
    status
    syncStatus
    version
    updatedAt
    class { id section class { id name } }
    basedOn { id }
    pendingConstraintChanges { hasChanges enforced category ${CHANGES} }
    ${WEEK}
  }
`;

export const GET_CLASS_TIMETABLE = parseWhenUsed<
  GetClassTimetableAnswer,
  GetClassTimetableVariables
>(`
  ${TIMETABLE_FIELDS}
  query GetClassTimetable($classSection: ID!) {
    classSectionTimetable(classSection: $classSection) { ...TimetableFields }
  }
`);

export const GET_OR_CREATE_CLASS_TIMETABLE = parseWhenUsed<
  GetOrCreateClassTimetableAnswer,
  GetOrCreateClassTimetableVariables
>(`
  ${TIMETABLE_FIELDS}
  mutation GetOrCreateClassTimetable($input: GetOrCreateClassTimetableInput!) {
    getOrCreateClassTimetable(input: $input) { ...TimetableFields }
  }
`);

export const GET_CLASS_TIMETABLE_SUBJECT_OPTIONS = parseWhenUsed<
  GetClassTimetableSubjectOptionsAnswer,
  GetClassTimetableSubjectOptionsVariables
>(`
  query GetClassTimetableSubjectOptions($classSection: ID!) {
    classTimetableSubjectOptions(classSection: $classSection) {
      id
      name
      category
      teachers { id firstName lastName restricted windows { day start end } }
    }
  }
`);

export const GET_TEACHER_COMMITMENTS = parseWhenUsed<
  GetTeacherCommitmentsAnswer,
  GetTeacherCommitmentsVariables
>(`
  query GetTeacherCommitments($teacherIds: [ID!]!, $excludeTimetableId: ID) {
    teacherCommitments(teacherIds: $teacherIds, excludeTimetableId: $excludeTimetableId) {
      teacher
      day
      period
      classSection { id section }
      subject { id name }
    }
  }
`);

export const GET_CLASS_TIMETABLE_FACILITY_OPTIONS = parseWhenUsed<
  GetClassTimetableFacilityOptionsAnswer,
  GetClassTimetableFacilityOptionsVariables
>(`
  query GetClassTimetableFacilityOptions($classSection: ID!, $excludeTimetableId: ID) {
    classTimetableFacilityOptions(
      classSection: $classSection
      excludeTimetableId: $excludeTimetableId
    ) {
      id
      name
      location
      capacity
      restricted
      windows { day start end }
      bookings { day period start end classLabel }
    }
  }
`);

export const SAVE_CLASS_TIMETABLE = parseWhenUsed<
  SaveClassTimetableAnswer,
  SaveClassTimetableVariables
>(`
  ${TIMETABLE_FIELDS}
  mutation SaveClassTimetable($input: SaveClassTimetableInput!) {
    saveClassTimetable(input: $input) { ...TimetableFields }
  }
`);

export const SUBMIT_CLASS_TIMETABLE = parseWhenUsed<
  SubmitClassTimetableAnswer,
  SubmitClassTimetableVariables
>(`
  ${TIMETABLE_FIELDS}
  mutation SubmitClassTimetable($id: ID!) {
    submitClassTimetable(id: $id) { ...TimetableFields }
  }
`);

export const APPLY_TIMETABLE_CONSTRAINT_CHANGES = parseWhenUsed<
  ApplyTimetableConstraintChangesAnswer,
  ApplyTimetableConstraintChangesVariables
>(`
  ${TIMETABLE_FIELDS}
  mutation ApplyTimetableConstraintChanges($id: ID!) {
    applyTimetableConstraintChanges(id: $id) {
      timetable { ...TimetableFields }
      conflicts { teacher day period }
    }
  }
`);

export const GET_TIMETABLES = parseWhenUsed<GetTimetablesAnswer, GetTimetablesVariables>(`
  query getTimetables($input: TimetableQueryInput!) {
    timetables(input: $input) {
      items {
        id
        status
        syncStatus
        version
        createdAt
        updatedAt
        school { id name }
        basedOn { id category version }
        pendingConstraintChanges {
          hasChanges
          enforced
          category
          constraint
          ${CHANGES}
        }
        class {
          id
          section
          department
          class { name class status }
          classTeacher { id firstName lastName email }
        }
        ${WEEK}
        facilityBookingChanges {
          id
          facility { id name }
          fixedBookings { day period timeStart timeEnd subject { id } class { id } }
        }
        teacherScheduleChanges {
          id
          teacher { id firstName lastName }
          fixedSchedules { day period timeStart timeEnd subject { id } class { id } }
        }
      }
      total
      hasMore
      page
      limit
    }
  }
`);

export const SET_TIMETABLE_STATUS = parseWhenUsed<
  SetTimetableStatusAnswer,
  SetTimetableStatusVariables
>(`
  mutation SetTimetableStatus($id: ID!, $status: Timetable_Status_Enum!) {
    setTimetableStatus(id: $id, status: $status) {
      timetable {
        id
        status
        syncStatus
        version
        updatedAt
        class { id section class { name class status } }
      }
      conflicts { teacher day period }
    }
  }
`);

// The two sides of a clashed slot (the server names their type after the field, so the
// selection is written out rather than spread from a fragment on one type name).
const AVAILABILITY_CONFLICT_SIDE_FIELDS = `
  timeStart
  timeEnd
  sourceTimetable { id status }
  classSection { id section class { id name } }
  subject { id name }
  facility { id name }
`;

export const GET_AVAILABILITY_CONFLICTS = parseWhenUsed<
  GetAvailabilityConflictsAnswer,
  GetAvailabilityConflictsVariables
>(`
  query GetAvailabilityConflicts {
    availabilityConflicts {
      id
      syncStatus
      teacher { id firstName lastName }
      conflictSlots {
        day
        period
        detectedAt
        existing { ${AVAILABILITY_CONFLICT_SIDE_FIELDS} }
        incoming { ${AVAILABILITY_CONFLICT_SIDE_FIELDS} }
      }
    }
  }
`);

export const RESOLVE_AVAILABILITY_CONFLICT = parseWhenUsed<
  ResolveAvailabilityConflictAnswer,
  ResolveAvailabilityConflictVariables
>(`
  mutation ResolveAvailabilityConflict(
    $teacherId: ID!
    $day: String!
    $period: Int!
    $winningTimetableId: ID!
  ) {
    resolveTeacherAvailabilityConflict(
      teacherId: $teacherId
      day: $day
      period: $period
      winningTimetableId: $winningTimetableId
    ) {
      teacher
      winningTimetableId
      loserTimetableId
    }
  }
`);
