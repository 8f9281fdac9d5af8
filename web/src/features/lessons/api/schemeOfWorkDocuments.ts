import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AcquireWeekLockAnswer,
  AcquireWeekLockVariables,
  ApplyNationalCurriculumTemplateAnswer,
  ApplyNationalCurriculumTemplateVariables,
  ApplySchemeOfWorkImportAnswer,
  ApplySchemeOfWorkImportVariables,
  ApproveSchemeOfWorkAnswer,
  ApproveSchemeOfWorkVariables,
  ApproveSchemesOfWorkAnswer,
  ApproveSchemesOfWorkVariables,
  GetConflictWeeksAnswer,
  GetConflictWeeksVariables,
  GetOrCreateSchemeOfWorkAnswer,
  GetOrCreateSchemeOfWorkVariables,
  GetSchemeOfWorkAnswer,
  GetSchemeOfWorkVariables,
  GetSchemeOfWorkWeeksAnswer,
  GetSchemeOfWorkWeeksVariables,
  GetSchemeOfWorksAnswer,
  GetSchemeOfWorksVariables,
  GetTeacherSchemeOfWorksAnswer,
  GetTeacherSchemeOfWorksVariables,
  OnSchemeOfWorkUpdatedAnswer,
  OnSchemeOfWorkUpdatedVariables,
  OnSchemeOfWorkWeekUpdatedAnswer,
  OnSchemeOfWorkWeekUpdatedVariables,
  ReleaseWeekLockAnswer,
  ReleaseWeekLockVariables,
  RequestSchemeOfWorkRevisionAnswer,
  RequestSchemeOfWorkRevisionVariables,
  ResolveSchemeOfWorkWeekConflictAnswer,
  ResolveSchemeOfWorkWeekConflictVariables,
  SignOffSchemeOfWorkAnswer,
  SignOffSchemeOfWorkVariables,
  UpdateSchemeOfWorkWeekAnswer,
  UpdateSchemeOfWorkWeekVariables,
} from '@/sync/answers.generated';

// Schemes of work and their weeks: the teachers' versioned week saves and locks, sign-off, the
// administrator's review and conflict settling, and the two live channels of an open scheme.
// Every document goes to the network only; the weeks are also a synced store.

export const SCHEME_OF_WORK_FIELDS = `
  fragment SchemeOfWorkFields on SchemeOfWork {
    id classGrade classGradeName displayName totalWeeks completedWeeks status
    openConflictCount allSignedOff publishedToCalendar
    policy { sharedAssignments sharedLessonNotes }
    approvedBy approvedAt createdAt updatedAt
    school { id name }
    subject { id name }
    term { id name }
    coAuthors { id signedOff signedOffAt teacher { id firstName lastName } }
    revisionNotes { id week comment requestedBy requestedAt resolved }
  }
`;

const SCHEME_OF_WORK_SUMMARY_FIELDS = `
  fragment SchemeOfWorkSummaryFields on SchemeOfWork {
    id classGrade classGradeName displayName status totalWeeks completedWeeks
    openConflictCount allSignedOff updatedAt
    subject { id name }
    term { id name }
  }
`;

const TOPIC_BRIEF = 'id title objective status';

export const SCHEME_OF_WORK_WEEK_FIELDS = `
  fragment SchemeOfWorkWeekFields on SchemeOfWorkWeek {
    id schemeOfWorkId weekNumber
    topics { strand topic { ${TOPIC_BRIEF} } }
    topic { ${TOPIC_BRIEF} }
    objective activities resources status syncStatus
    lockedBy { id firstName lastName } lockedAt
    lastEditedBy { id firstName lastName } lastEditedAt
    version updatedAt createdAt
    conflictVersions {
      objective activities resources status editedAt baseVersion
      topic { id title }
      topics { strand topic { id title } }
      editedBy { id firstName lastName }
    }
  }
`;

const PAGE_INFO = 'total page limit hasMore';

export const GET_OR_CREATE_SCHEME_OF_WORK = parseWhenUsed<
  GetOrCreateSchemeOfWorkAnswer,
  GetOrCreateSchemeOfWorkVariables
>(`
  mutation GetOrCreateSchemeOfWork($input: GetOrCreateSchemeOfWorkInput!) {
    getOrCreateSchemeOfWork(input: $input) { ...SchemeOfWorkFields }
  }
  ${SCHEME_OF_WORK_FIELDS}
`);

export const GET_SCHEME_OF_WORK = parseWhenUsed<GetSchemeOfWorkAnswer, GetSchemeOfWorkVariables>(`
  query GetSchemeOfWork($id: ID!) {
    schemeOfWork(id: $id) { ...SchemeOfWorkFields }
  }
  ${SCHEME_OF_WORK_FIELDS}
`);

export const GET_TEACHER_SCHEME_OF_WORKS = parseWhenUsed<
  GetTeacherSchemeOfWorksAnswer,
  GetTeacherSchemeOfWorksVariables
>(`
  query GetTeacherSchemeOfWorks($input: SchemeOfWorkQueryInput!) {
    teacherSchemeOfWorks(input: $input) { ${PAGE_INFO} items { ...SchemeOfWorkSummaryFields } }
  }
  ${SCHEME_OF_WORK_SUMMARY_FIELDS}
`);

export const GET_SCHEME_OF_WORKS = parseWhenUsed<
  GetSchemeOfWorksAnswer,
  GetSchemeOfWorksVariables
>(`
  query GetSchemeOfWorks($input: SchemeOfWorkQueryInput!) {
    schemeOfWorks(input: $input) { ${PAGE_INFO} items { ...SchemeOfWorkSummaryFields } }
  }
  ${SCHEME_OF_WORK_SUMMARY_FIELDS}
`);

export const SIGN_OFF_SCHEME_OF_WORK = parseWhenUsed<
  SignOffSchemeOfWorkAnswer,
  SignOffSchemeOfWorkVariables
>(`
  mutation SignOffSchemeOfWork($id: ID!, $teacherId: ID!) {
    signOffSchemeOfWork(id: $id, teacherId: $teacherId) { ...SchemeOfWorkFields }
  }
  ${SCHEME_OF_WORK_FIELDS}
`);

export const UPDATE_SCHEME_OF_WORK_WEEK = parseWhenUsed<
  UpdateSchemeOfWorkWeekAnswer,
  UpdateSchemeOfWorkWeekVariables
>(`
  mutation UpdateSchemeOfWorkWeek($input: UpdateSchemeOfWorkWeekInput!) {
    updateSchemeOfWorkWeek(input: $input) { ...SchemeOfWorkWeekFields }
  }
  ${SCHEME_OF_WORK_WEEK_FIELDS}
`);

export const ACQUIRE_WEEK_LOCK = parseWhenUsed<AcquireWeekLockAnswer, AcquireWeekLockVariables>(`
  mutation AcquireWeekLock($id: ID!) {
    acquireWeekLock(id: $id) { id lockedBy { id firstName lastName } lockedAt }
  }
`);

export const RELEASE_WEEK_LOCK = parseWhenUsed<ReleaseWeekLockAnswer, ReleaseWeekLockVariables>(`
  mutation ReleaseWeekLock($id: ID!) {
    releaseWeekLock(id: $id) { id lockedBy { id firstName lastName } lockedAt }
  }
`);

export const APPLY_NATIONAL_CURRICULUM_TEMPLATE = parseWhenUsed<
  ApplyNationalCurriculumTemplateAnswer,
  ApplyNationalCurriculumTemplateVariables
>(`
  mutation ApplyNationalCurriculumTemplate($schemeOfWorkId: ID!) {
    applyNationalCurriculumTemplate(schemeOfWorkId: $schemeOfWorkId) { id weekNumber }
  }
`);

export const GET_SCHEME_OF_WORK_WEEKS = parseWhenUsed<
  GetSchemeOfWorkWeeksAnswer,
  GetSchemeOfWorkWeeksVariables
>(`
  query GetSchemeOfWorkWeeks($input: SchemeOfWorkWeekQueryInput!) {
    schemeOfWorkWeeks(input: $input) { ${PAGE_INFO} items { ...SchemeOfWorkWeekFields } }
  }
  ${SCHEME_OF_WORK_WEEK_FIELDS}
`);

export const GET_CONFLICT_WEEKS = parseWhenUsed<GetConflictWeeksAnswer, GetConflictWeeksVariables>(`
  query GetConflictWeeks($input: SchemeOfWorkWeekQueryInput!) {
    schemeOfWorkWeeks(input: $input) { ${PAGE_INFO} items { ...SchemeOfWorkWeekFields } }
  }
  ${SCHEME_OF_WORK_WEEK_FIELDS}
`);

export const APPROVE_SCHEME_OF_WORK = parseWhenUsed<
  ApproveSchemeOfWorkAnswer,
  ApproveSchemeOfWorkVariables
>(`
  mutation ApproveSchemeOfWork($id: ID!) {
    approveSchemeOfWork(id: $id) { ...SchemeOfWorkFields }
  }
  ${SCHEME_OF_WORK_FIELDS}
`);

export const APPROVE_SCHEMES_OF_WORK = parseWhenUsed<
  ApproveSchemesOfWorkAnswer,
  ApproveSchemesOfWorkVariables
>(`
  mutation ApproveSchemesOfWork($ids: [ID!]!) {
    approveSchemesOfWork(ids: $ids) {
      approved { id status displayName }
      failed { id reason }
    }
  }
`);

export const REQUEST_SCHEME_OF_WORK_REVISION = parseWhenUsed<
  RequestSchemeOfWorkRevisionAnswer,
  RequestSchemeOfWorkRevisionVariables
>(`
  mutation RequestSchemeOfWorkRevision($input: RequestSchemeOfWorkRevisionInput!) {
    requestSchemeOfWorkRevision(input: $input) { ...SchemeOfWorkFields }
  }
  ${SCHEME_OF_WORK_FIELDS}
`);

export const RESOLVE_SCHEME_OF_WORK_WEEK_CONFLICT = parseWhenUsed<
  ResolveSchemeOfWorkWeekConflictAnswer,
  ResolveSchemeOfWorkWeekConflictVariables
>(`
  mutation ResolveSchemeOfWorkWeekConflict($input: ResolveSchemeOfWorkWeekConflictInput!) {
    resolveSchemeOfWorkWeekConflict(input: $input) { ...SchemeOfWorkWeekFields }
  }
  ${SCHEME_OF_WORK_WEEK_FIELDS}
`);

export const ON_SCHEME_OF_WORK_UPDATED = parseWhenUsed<
  OnSchemeOfWorkUpdatedAnswer,
  OnSchemeOfWorkUpdatedVariables
>(`
  subscription OnSchemeOfWorkUpdated($schemeOfWorkId: ID!) {
    schemeOfWorkUpdated(schemeOfWorkId: $schemeOfWorkId) { ...SchemeOfWorkFields }
  }
  ${SCHEME_OF_WORK_FIELDS}
`);

export const ON_SCHEME_OF_WORK_WEEK_UPDATED = parseWhenUsed<
  OnSchemeOfWorkWeekUpdatedAnswer,
  OnSchemeOfWorkWeekUpdatedVariables
>(`
  subscription OnSchemeOfWorkWeekUpdated($schemeOfWorkId: ID!) {
    schemeOfWorkWeekUpdated(schemeOfWorkId: $schemeOfWorkId) { ...SchemeOfWorkWeekFields }
  }
  ${SCHEME_OF_WORK_WEEK_FIELDS}
`);

// The weeks read from a school's own scheme of work document, filling a still-empty scheme.
export const APPLY_SCHEME_OF_WORK_IMPORT = parseWhenUsed<
  ApplySchemeOfWorkImportAnswer,
  ApplySchemeOfWorkImportVariables
>(`
  mutation ApplySchemeOfWorkImport($input: ApplySchemeOfWorkImportInput!) {
    applySchemeOfWorkImport(input: $input) { ...SchemeOfWorkWeekFields }
  }
  ${SCHEME_OF_WORK_WEEK_FIELDS}
`);
