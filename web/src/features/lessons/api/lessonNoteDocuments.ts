import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ApproveLessonNotesAnswer,
  ApproveLessonNotesVariables,
  CreateLessonNoteAnswer,
  CreateLessonNoteVariables,
  DeleteLessonKeyPointsAnswer,
  DeleteLessonKeyPointsVariables,
  DeleteLessonNoteAnswer,
  DeleteLessonNoteVariables,
  DeleteLessonSummaryAnswer,
  DeleteLessonSummaryVariables,
  FillSchemeWeeksAnswer,
  FillSchemeWeeksVariables,
  FlagLessonNoteAnswer,
  FlagLessonNoteVariables,
  GenerateLessonKeyPointsAnswer,
  GenerateLessonKeyPointsVariables,
  GenerateLessonSummaryAnswer,
  GenerateLessonSummaryVariables,
  GetClassSelfQuizAttemptsAnswer,
  GetClassSelfQuizAttemptsVariables,
  GetLessonNotesAnswer,
  GetLessonNotesVariables,
  ImportLessonNotesAnswer,
  ImportLessonNotesVariables,
  LessonNoteFileAnswer,
  LessonNoteFileVariables,
  ResolveLessonNoteFlagAnswer,
  ResolveLessonNoteFlagVariables,
  ReturnLessonNoteAnswer,
  ReturnLessonNoteVariables,
  SaveLessonKeyPointsAnswer,
  SaveLessonKeyPointsVariables,
  SaveLessonSummaryAnswer,
  SaveLessonSummaryVariables,
  SchemeWeeksToFillAnswer,
  SchemeWeeksToFillVariables,
  UpdateLessonNoteAnswer,
  UpdateLessonNoteVariables,
} from '@/sync/answers.generated';

// Lesson notes and the revision aids made from them: the teacher's notes with their files and
// flags, the upload import and the scheme fill, flashcards and summaries, the writing
// assistant's drafts, the students' self-quiz attempts, and the administrator's spot check.
// Notes, flashcards and summaries are also synced stores; these documents go to the network.

export const LESSON_NOTE_FIELDS = `
  fragment LessonNoteFields on LessonNote {
    id weekNumber content
    attachment { url fileName kind }
    hasOpenFlag
    flags { id comment flaggedBy flaggedAt resolved }
    reviewStatus reviewNote submittedAt reviewedAt
    classSection { id section class { id name } }
    subject { id name }
    term { id name }
    teacher { id firstName lastName }
    schemeOfWorkWeek { id weekNumber }
    createdAt updatedAt
  }
`;

export const LESSON_KEY_POINTS_FIELDS = `
  fragment LessonKeyPointFields on LessonKeyPoint {
    id weekNumber source
    keyPoints { front back order }
    classSection { id section class { id name } }
    createdAt updatedAt
  }
`;

export const LESSON_SUMMARY_FIELDS = `
  fragment LessonSummaryFields on LessonSummary {
    id weekNumber content source
    classSection { id section class { id name } }
    createdAt updatedAt
  }
`;

const FILL_STATUS = `
  schemeId status editable note totalWeeks
  weeks { weekNumber topicTitle objective needsTopic needsObjective editable }
`;

export const CREATE_LESSON_NOTE = parseWhenUsed<CreateLessonNoteAnswer, CreateLessonNoteVariables>(`
  mutation CreateLessonNote($input: CreateLessonNoteInput!) {
    createLessonNote(input: $input) { ...LessonNoteFields }
  }
  ${LESSON_NOTE_FIELDS}
`);

export const UPDATE_LESSON_NOTE = parseWhenUsed<UpdateLessonNoteAnswer, UpdateLessonNoteVariables>(`
  mutation UpdateLessonNote($input: UpdateLessonNoteInput!) {
    updateLessonNote(input: $input) { ...LessonNoteFields }
  }
  ${LESSON_NOTE_FIELDS}
`);

export const DELETE_LESSON_NOTE = parseWhenUsed<DeleteLessonNoteAnswer, DeleteLessonNoteVariables>(`
  mutation DeleteLessonNote($id: ID!) {
    deleteLessonNote(id: $id) { success message id }
  }
`);

export const RESOLVE_LESSON_NOTE_FLAG = parseWhenUsed<
  ResolveLessonNoteFlagAnswer,
  ResolveLessonNoteFlagVariables
>(`
  mutation ResolveLessonNoteFlag($id: ID!, $flagId: ID!) {
    resolveLessonNoteFlag(id: $id, flagId: $flagId) { ...LessonNoteFields }
  }
  ${LESSON_NOTE_FIELDS}
`);

export const IMPORT_LESSON_NOTES = parseWhenUsed<
  ImportLessonNotesAnswer,
  ImportLessonNotesVariables
>(`
  mutation ImportLessonNotes($input: ImportLessonNotesInput!) {
    importLessonNotes(input: $input) {
      skipped assignmentsCreated assignmentsSkipped assignmentNote
      saved { ...LessonNoteFields }
    }
  }
  ${LESSON_NOTE_FIELDS}
`);

export const SCHEME_WEEKS_TO_FILL = parseWhenUsed<
  SchemeWeeksToFillAnswer,
  SchemeWeeksToFillVariables
>(`
  query SchemeWeeksToFill($subject: ID!, $classGrade: Int!, $term: ID!) {
    schemeWeeksToFill(subject: $subject, classGrade: $classGrade, term: $term) { ${FILL_STATUS} }
  }
`);

export const FILL_SCHEME_WEEKS = parseWhenUsed<FillSchemeWeeksAnswer, FillSchemeWeeksVariables>(`
  mutation FillSchemeWeeks($input: FillSchemeWeeksInput!) {
    fillSchemeWeeks(input: $input) {
      filled
      skipped { weekNumber reason }
      status { ${FILL_STATUS} }
    }
  }
`);

export const LESSON_NOTE_FILE = parseWhenUsed<LessonNoteFileAnswer, LessonNoteFileVariables>(`
  query LessonNoteFile($id: ID!) {
    lessonNoteFile(id: $id) { base64 filename mimeType }
  }
`);

export const GET_LESSON_NOTES = parseWhenUsed<GetLessonNotesAnswer, GetLessonNotesVariables>(`
  query GetLessonNotes($input: LessonNoteQueryInput!) {
    lessonNotes(input: $input) { total page limit hasMore items { ...LessonNoteFields } }
  }
  ${LESSON_NOTE_FIELDS}
`);

export const FLAG_LESSON_NOTE = parseWhenUsed<FlagLessonNoteAnswer, FlagLessonNoteVariables>(`
  mutation FlagLessonNote($input: FlagLessonNoteInput!) {
    flagLessonNote(input: $input) { ...LessonNoteFields }
  }
  ${LESSON_NOTE_FIELDS}
`);

export const APPROVE_LESSON_NOTES = parseWhenUsed<
  ApproveLessonNotesAnswer,
  ApproveLessonNotesVariables
>(`
  mutation ApproveLessonNotes($ids: [ID!]!) {
    approveLessonNotes(ids: $ids) { ...LessonNoteFields }
  }
  ${LESSON_NOTE_FIELDS}
`);

export const RETURN_LESSON_NOTE = parseWhenUsed<ReturnLessonNoteAnswer, ReturnLessonNoteVariables>(`
  mutation ReturnLessonNote($id: ID!, $note: String!) {
    returnLessonNote(id: $id, note: $note) { ...LessonNoteFields }
  }
  ${LESSON_NOTE_FIELDS}
`);

export const GENERATE_LESSON_KEY_POINTS = parseWhenUsed<
  GenerateLessonKeyPointsAnswer,
  GenerateLessonKeyPointsVariables
>(`
  mutation GenerateLessonKeyPoints($input: GenerateLessonKeyPointsInput!) {
    generateLessonKeyPoints(input: $input) { keyPoints { front back } }
  }
`);

export const SAVE_LESSON_KEY_POINTS = parseWhenUsed<
  SaveLessonKeyPointsAnswer,
  SaveLessonKeyPointsVariables
>(`
  mutation SaveLessonKeyPoints($input: SaveLessonKeyPointsInput!) {
    saveLessonKeyPoints(input: $input) { ...LessonKeyPointFields }
  }
  ${LESSON_KEY_POINTS_FIELDS}
`);

export const DELETE_LESSON_KEY_POINTS = parseWhenUsed<
  DeleteLessonKeyPointsAnswer,
  DeleteLessonKeyPointsVariables
>(`
  mutation DeleteLessonKeyPoints($id: ID!) {
    deleteLessonKeyPoints(id: $id) { success message id }
  }
`);

export const GENERATE_LESSON_SUMMARY = parseWhenUsed<
  GenerateLessonSummaryAnswer,
  GenerateLessonSummaryVariables
>(`
  mutation GenerateLessonSummary($input: GenerateLessonSummaryInput!) {
    generateLessonSummary(input: $input) { content }
  }
`);

export const SAVE_LESSON_SUMMARY = parseWhenUsed<
  SaveLessonSummaryAnswer,
  SaveLessonSummaryVariables
>(`
  mutation SaveLessonSummary($input: SaveLessonSummaryInput!) {
    saveLessonSummary(input: $input) { ...LessonSummaryFields }
  }
  ${LESSON_SUMMARY_FIELDS}
`);

export const DELETE_LESSON_SUMMARY = parseWhenUsed<
  DeleteLessonSummaryAnswer,
  DeleteLessonSummaryVariables
>(`
  mutation DeleteLessonSummary($id: ID!) {
    deleteLessonSummary(id: $id) { success message id }
  }
`);

export const GET_CLASS_SELF_QUIZ_ATTEMPTS = parseWhenUsed<
  GetClassSelfQuizAttemptsAnswer,
  GetClassSelfQuizAttemptsVariables
>(`
  query GetClassSelfQuizAttempts($classSection: ID!, $subject: ID!, $term: ID!, $weekNumber: Int) {
    classSelfQuizAttempts(
      classSection: $classSection, subject: $subject, term: $term, weekNumber: $weekNumber
    ) {
      id weekNumber source status score totalQuestions completedAt createdAt
      student { id firstName lastName studentId }
      questions { question questionType options correctAnswer studentAnswer isCorrect }
    }
  }
`);
