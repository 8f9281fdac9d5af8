import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { EXAM_SETTINGS } from '@tvh/common/stores/declared/examSettings';
import type {
  CreateExamAnswer,
  CreateExamVariables,
  CreateExamTypeAnswer,
  CreateExamTypeVariables,
  DeleteExamAnswer,
  DeleteExamVariables,
  DeleteExamTypeAnswer,
  DeleteExamTypeVariables,
  ExamResultsStatusAnswer,
  ExamResultsStatusVariables,
  ExamSessionStatsAnswer,
  ExamSessionStatsVariables,
  ExamStudentSessionAnswer,
  ExamStudentSessionVariables,
  GenerateExamAccessCodesAnswer,
  GenerateExamAccessCodesVariables,
  HoldExamResultsAnswer,
  HoldExamResultsVariables,
  PublishExamAnswer,
  PublishExamVariables,
  ReleaseExamResultsAnswer,
  ReleaseExamResultsVariables,
  UnpublishExamAnswer,
  UnpublishExamVariables,
  UpdateActiveExamAnswer,
  UpdateActiveExamVariables,
  UpdateExamAnswer,
  UpdateExamVariables,
  UpdateExamTypeAnswer,
  UpdateExamTypeVariables,
} from '@/sync/answers.generated';

// Assessments and their papers, the papers' access codes, publishing and results, and the live
// monitor of a paper's sittings.

const EVENT_FIELDS =
  'id title description startDate endDate startTime endTime type category ref createdBy term { id }';

const EXAM_ANSWER_FIELDS = `
  id name instructions acceptResponses isFinalized examCategory targetClass updatedAt
  school { id } session { id } term { id } cass { id }
  ${EXAM_SETTINGS}
  event { ${EVENT_FIELDS} }
`;

const PAPER_ANSWER_FIELDS = `
  id type isActive timeAllowed updatedAt school { id } exam { id }
  settings {
    navigation { allowBackNavigation showOneQuestionAtATime }
    randomization { shuffleSubjects shuffleSections shuffleQuestions shuffleOptions }
    submission { autoSubmitOnTimeUp }
  }
  invigilators { id firstName lastName }
  event { ${EVENT_FIELDS} }
`;

export const CREATE_EXAM = parseWhenUsed<CreateExamAnswer, CreateExamVariables>(`
  mutation CreateExam($input: CreateExamInput!) { createExam(input: $input) { ${EXAM_ANSWER_FIELDS} } }
`);

export const UPDATE_EXAM = parseWhenUsed<UpdateExamAnswer, UpdateExamVariables>(`
  mutation UpdateExam($input: UpdateExamInput!) {
    updateExam(input: $input) { ${EXAM_ANSWER_FIELDS} types { id } }
  }
`);

export const DELETE_EXAM = parseWhenUsed<DeleteExamAnswer, DeleteExamVariables>(`
  mutation DeleteExam($id: ID!) { deleteExam(id: $id) { success message id } }
`);

export const UPDATE_ACTIVE_EXAM = parseWhenUsed<UpdateActiveExamAnswer, UpdateActiveExamVariables>(`
  mutation UpdateActiveExam($input: UpdateActiveExamInput!) {
    updateActiveExam(input: $input) { id name acceptResponses updatedAt }
  }
`);

export const CREATE_EXAM_TYPE = parseWhenUsed<CreateExamTypeAnswer, CreateExamTypeVariables>(`
  mutation CreateExamType($input: CreateExamTypeInput!) {
    createExamType(input: $input) { ${PAPER_ANSWER_FIELDS} }
  }
`);

export const UPDATE_EXAM_TYPE = parseWhenUsed<UpdateExamTypeAnswer, UpdateExamTypeVariables>(`
  mutation UpdateExamType($input: UpdateExamTypeInput!) {
    updateExamType(input: $input) { ${PAPER_ANSWER_FIELDS} }
  }
`);

export const DELETE_EXAM_TYPE = parseWhenUsed<DeleteExamTypeAnswer, DeleteExamTypeVariables>(`
  mutation DeleteExamType($id: ID!) { deleteExamType(id: $id) { success message id } }
`);

export const GENERATE_EXAM_ACCESS_CODES = parseWhenUsed<
  GenerateExamAccessCodesAnswer,
  GenerateExamAccessCodesVariables
>(`
  mutation GenerateExamAccessCodes($input: GenerateExamAccessCodesInput!) {
    generateExamAccessCodes(input: $input) {
      id code examType { id } exam { id } school { id } maxUses usesCount isActive expiresAt
      createdAt updatedAt
    }
  }
`);

export const PUBLISH_EXAM = parseWhenUsed<PublishExamAnswer, PublishExamVariables>(`
  mutation PublishExam($id: ID!) { publishExam(id: $id) { id isPublished publishedOn announcedOn } }
`);

export const UNPUBLISH_EXAM = parseWhenUsed<UnpublishExamAnswer, UnpublishExamVariables>(`
  mutation UnpublishExam($id: ID!) {
    unpublishExam(id: $id) { id isPublished publishedOn announcedOn }
  }
`);

export const EXAM_RESULTS_STATUS = parseWhenUsed<
  ExamResultsStatusAnswer,
  ExamResultsStatusVariables
>(`
  query ExamResultsStatus($id: ID!) {
    examResultsStatus(id: $id) { examId released releasesOn releaseMode showScore submitted }
  }
`);

export const RELEASE_EXAM_RESULTS = parseWhenUsed<
  ReleaseExamResultsAnswer,
  ReleaseExamResultsVariables
>(`
  mutation ReleaseExamResults($exam: ID!, $notify: Boolean) {
    releaseExamResults(exam: $exam, notify: $notify) { id resultsReleased resultsReleaseOn }
  }
`);

export const HOLD_EXAM_RESULTS = parseWhenUsed<HoldExamResultsAnswer, HoldExamResultsVariables>(`
  mutation HoldExamResults($exam: ID!, $until: String) {
    holdExamResults(exam: $exam, until: $until) { id resultsReleased resultsReleaseOn }
  }
`);

const SESSION_ROW_FIELDS = `
  id firstName lastName class isExternalCandidate examAccessCode status questionsAnswered
  totalQuestions violations startedAt submittedAt pausedAt timeAllowedSecs timeUsedSecs
  extraTimeSecs timeRemaining override { extraTime attemptLimit allowAccess }
`;

export const EXAM_SESSION_STATS = parseWhenUsed<ExamSessionStatsAnswer, ExamSessionStatsVariables>(`
  query ExamSessionStats($examTypeId: ID!) {
    examSessionStats(examTypeId: $examTypeId) {
      registered active paused submitted notStarted flagged avgProgress avgTimeRemaining
      totalStudents
    }
  }
`);

export const EXAM_STUDENT_SESSION = parseWhenUsed<
  ExamStudentSessionAnswer,
  ExamStudentSessionVariables
>(`
  query ExamStudentSession($input: StudentExamSessionQueryInput!) {
    examStudentSession(input: $input) { total page limit items { ${SESSION_ROW_FIELDS} } }
  }
`);

const action = (name: string, field: string, input: string) =>
  parseWhenUsed(`
    mutation ${name}($input: ${input}!) { ${field}(input: $input) { success message } }
  `);

export const PAUSE_STUDENT_EXAM = action(
  'PauseStudentExam',
  'pauseStudentExam',
  'ExamStudentActionInput',
);

export const RESUME_STUDENT_EXAM = action(
  'ResumeStudentExam',
  'resumeStudentExam',
  'ExamStudentActionInput',
);

export const FORCE_SUBMIT_STUDENT_EXAM = action(
  'ForceSubmitStudentExam',
  'forceSubmitStudentExam',
  'ExamStudentActionInput',
);

export const REGRADE_STUDENT_EXAM_SESSION = action(
  'RegradeStudentExamSession',
  'regradeStudentExamSession',
  'ExamStudentActionInput',
);

export const DELETE_STUDENT_EXAM_SESSION = action(
  'DeleteStudentExamSession',
  'deleteStudentExamSession',
  'ExamStudentActionInput',
);

export const EXTEND_STUDENT_EXAM_TIME = action(
  'ExtendStudentExamTime',
  'extendStudentExamTime',
  'ExtendStudentExamTimeInput',
);

export const STUDENT_OVERRIDE_UPDATE = action(
  'StudentOverrideUpdate',
  'studentOverrideUpdate',
  'StudentOverrideInput',
);
