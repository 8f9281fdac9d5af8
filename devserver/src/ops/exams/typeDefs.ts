// The exams domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const examsTypeDefs = /* GraphQL */ `
  extend type ExamType {
    name: String
    settings: ExamTypeSettings
    invigilators: [PersonName]
    questions: [ExamTypeQuestions]
    studentOverrides: [ExamTypeStudentOverrides]
  }

  extend type Exam {
    settings: ExamSettings
    types: [RecordRef]
  }

  type ExamTimetable {
    examId: ID!
    examName: String!
    isPublished: Boolean!
    publishedOn: JSON
    announcedOn: JSON
    problems: [String!]!
    days: [ExamTimetableDays!]!
  }

  type ExamTimetableDays {
    date: String!
    label: String!
    subjects: [NamedRef!]!
    papers: [ExamTimetableDaysPapers!]!
  }

  type ExamTimetableDaysPapers {
    id: ID!
    name: String!
    start: String
    end: String
    startLabel: String
    endLabel: String
    timeAllowed: Float
    subjects: [NamedRef!]!
    classes: [String!]!
  }

  type ExamPublishing {
    id: ID
    isPublished: Boolean
    publishedOn: String
    announcedOn: String
  }

  type ExamResultsStatus {
    examId: ID!
    released: Boolean!
    releasesOn: JSON
    releaseMode: String!
    showScore: Boolean!
    submitted: Float!
  }

  type ExamResultsRelease {
    id: ID
    resultsReleased: Boolean
    resultsReleaseOn: JSON
  }

  type ExamSessionStats {
    registered: Float!
    active: Float!
    paused: Float!
    submitted: Float!
    notStarted: Float!
    flagged: Float!
    avgProgress: Float!
    avgTimeRemaining: Float!
    totalStudents: Float!
  }

  type StudentExamSessionPage {
    total: Int
    page: Int
    limit: Int
    items: [StudentExamSession!]!
  }

  extend type StudentExamSession {
    firstName: String
    lastName: String
    class: JSON
    isExternalCandidate: Boolean
    examAccessCode: JSON
    timeRemaining: Float
    override: StudentExamSessionOverride
    responses: [StudentExamSessionResponses]
    lastTarget: StudentExamSessionLastTarget
  }

  type StudentExamSessionOverride {
    extraTime: Float
    attemptLimit: Float
    allowAccess: Boolean
  }

  type StudentExamPerformance {
    id: ID!
    subject: NamedRef
    paper: String
    totalQuestions: Float
    totalPoints: Float
    percentage: Float
    reviewStatus: String
  }

  type ResultPinBatch {
    batch: String
    label: String
    count: Int
    used: Float
    maxUses: Float
    termName: JSON
    expiresAt: String
    isActive: Boolean
    createdAt: String
  }

  type ResultPin {
    serial: String
    usesCount: Int
    maxUses: Float
    studentName: String
    studentId: ID
    lastUsedAt: String
    isActive: Boolean
  }

  type GeneratedResultPins {
    batch: String!
    label: String
    count: Int!
    pins: [GeneratedResultPin!]!
  }

  type GeneratedResultPin {
    serial: String!
    pin: String!
  }

  input CreateExamInput {
    name: String
    session: String
    term: String
    cass: String
    examCategory: String
    targetClass: Float
    event: JSON
    settings: JSON
    school: String
  }

  input UpdateExamInput {
    id: ID
    name: String
    instructions: String
    isFinalized: Boolean
    event: JSON
    session: String
    term: String
    cass: JSON
    examCategory: String
    targetClass: JSON
    settings: JSON
    school: String
  }

  input UpdateActiveExamInput {
    id: ID
    status: Boolean
  }

  input CreateExamTypeInput {
    exam: String
    name: String
    type: String
    subject: String
    timeAllowed: Float
    settings: JSON
    isActive: Boolean
    event: JSON
  }

  input UpdateExamTypeInput {
    id: ID
    invigilators: [String]
    timeAllowed: Float
    type: String
    isActive: Boolean
    settings: JSON
    event: JSON
  }

  input StudentExamSessionQueryInput {
    examTypeId: ID
    limit: PageSize
    page: Int
    school: String
  }

  input ExamStudentActionInput {
    exam: String
    student: String
    examType: String
  }

  input ExtendStudentExamTimeInput {
    exam: String
    student: String
    examType: String
    minutes: Float
  }

  input StudentOverrideInput {
    examId: ID
    examTypeId: ID
    studentId: ID
    extraTime: Float
    attemptLimit: Float
    allowAccess: Boolean
  }

  input StudentExamPerformanceInput {
    examTypeId: ID
    studentId: ID
    school: String
  }

  input GenerateResultPinsInput {
    count: Float
    maxUses: Float
    termId: JSON
    expiresAt: String
    label: String
  }

  extend type Query {
    examTimetable(id: ID): ExamTimetable!
    examResultsStatus(id: ID): ExamResultsStatus!
    examSessionStats(examTypeId: ID): ExamSessionStats
    examStudentSession(input: StudentExamSessionQueryInput): StudentExamSessionPage
    studentExamPerformance(input: StudentExamPerformanceInput): [StudentExamPerformance!]!
    resultPinBatches: [ResultPinBatch]
    resultPins(batch: String): [ResultPin]
  }

  extend type Mutation {
    createExam(input: CreateExamInput): Exam
    updateExam(input: UpdateExamInput): Exam
    deleteExam(id: ID): DeleteResult
    updateActiveExam(input: UpdateActiveExamInput): Exam
    createExamType(input: CreateExamTypeInput): ExamType
    updateExamType(input: UpdateExamTypeInput): ExamType
    deleteExamType(id: ID): DeleteResult
    publishExam(id: ID): ExamPublishing
    unpublishExam(id: ID): ExamPublishing
    releaseExamResults(exam: ID, notify: Boolean): ExamResultsRelease
    holdExamResults(exam: ID, until: String): ExamResultsRelease
    pauseStudentExam(input: ExamStudentActionInput): ActionResult
    resumeStudentExam(input: ExamStudentActionInput): ActionResult
    forceSubmitStudentExam(input: ExamStudentActionInput): ActionResult
    extendStudentExamTime(input: ExtendStudentExamTimeInput): ActionResult
    regradeStudentExamSession(input: ExamStudentActionInput): ActionResult
    deleteStudentExamSession(input: ExamStudentActionInput): ActionResult
    studentOverrideUpdate(input: StudentOverrideInput): ActionResult
    generateResultPins(input: GenerateResultPinsInput): GeneratedResultPins!
    setResultPinBatchActive(batch: String, isActive: Boolean): Boolean
  }
`;
