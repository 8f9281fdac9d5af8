// The assignments domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const assignmentsTypeDefs = /* GraphQL */ `
  extend type Assignment {
    resources: [AssignmentResources]
    questions: [AssignmentQuestions]
    gradeEntries: [AssignmentGradeEntry]
    submissions: [AssignmentSubmissions]
  }

  type AssignmentSubmissionsGradeId {
    id: ID
    percentage: Float
  }

  type AssignmentPage {
    items: [Assignment!]
    pageInfo: AssignmentPagePageInfo
  }

  type AssignmentPagePageInfo {
    total: Int
    page: Int
    limit: Int
    hasMore: Boolean
  }

  type AssignmentGradeEntry {
    id: ID
    score: Float
    maxScore: Float
    percentage: Float
    feedback: String
    gradedAt: String
    student: StudentName
    gradeId: RecordRef
    gradedBy: PersonName
  }

  type AssignmentSubmissionsComments {
    id: ID
    body: String
    authorModel: String
    createdAt: String
  }

  type GradeActionResult {
    success: Boolean
    id: ID
    message: String
  }

  type GradeDeleteResult {
    success: Boolean
    deleted: Boolean
    message: String
    id: ID
  }

  type GradeChangeRequest {
    gradeId: ID!
    kind: String!
    studentName: String
    subjectName: String
    score: Float
    total: Int
    reason: String
    requestedByName: String
    requestedAt: String
  }

  input AssignmentQueryInput {
    class: String
    subject: String
    dueDate: String
    limit: PageSize
    page: Int
    school: String
  }

  input CreateAssignmentInput {
    title: String
    description: String
    assignmentType: String
    status: String
    subject: String
    class: String
    term: String
    weekNumber: Float
    opensAt: String
    dueDate: String
    totalPoints: Float
    instructions: [String]
    allowLateSubmissions: Boolean
    resources: [JSON]
    questions: [JSON]
    school: String
    teacher: String
    allowResponses: Boolean
  }

  input UpdateAssignmentInput {
    id: ID
    title: String
    instructions: [String]
    totalPoints: Float
    allowLateSubmissions: Boolean
    allowResponses: Boolean
    questions: [JSON]
    school: String
    description: String
    assignmentType: String
    # A subject, class or term is its id or an object with its id.
    subject: JSON
    class: JSON
    term: JSON
    # A time is ISO text or a count of milliseconds.
    dueDate: JSON
    opensAt: JSON
    weekNumber: Float
    resources: [JSON]
  }

  input GradeEntryInput {
    studentId: ID
    score: Float
    maxScore: Float
    subjectId: ID
    feedback: String
  }

  input CommentOnSubmissionInput {
    assignmentId: ID
    submissionId: ID
    body: String
  }

  input ReviewGradeInput {
    gradeId: ID
    adjustments: [JSON]
    teacherOverallFeedback: String
  }

  input ReGradeResponseInput {
    gradeId: ID
    questionId: ID
    submittedAnswers: [JSON]
  }

  input RequestGradeModificationInput {
    gradeId: ID
    reason: String
  }

  input ReviewGradeModificationRequestInput {
    gradeId: ID
    approve: Boolean
  }

  input ReviewGradeDeletionInput {
    gradeId: ID
    approve: Boolean
  }

  extend type Query {
    assignment(id: ID): Assignment!
    classAssignments(input: AssignmentQueryInput): AssignmentPage
    gradeChangeRequests: [GradeChangeRequest!]!
  }

  extend type Mutation {
    createAssignment(input: CreateAssignmentInput): Assignment
    updateAssignment(input: UpdateAssignmentInput): Assignment
    deleteAssignment(id: ID): DeleteResult
    hardDeleteAssignment(id: ID): DeleteResult
    publishAssignment(id: ID): Assignment
    closeAssignment(id: ID): Assignment
    markAssignmentGraded(id: ID): Assignment
    upsertGradeEntry(assignmentId: ID, entry: GradeEntryInput): AssignmentGradeEntry!
    bulkUpsertGradeEntries(assignmentId: ID, entries: [GradeEntryInput!]): [AssignmentGradeEntry!]!
    commentOnSubmission(input: CommentOnSubmissionInput): AssignmentSubmissions!
    setSubmissionTeacherComment(
      assignmentId: ID
      submissionId: ID
      comment: String
    ): AssignmentSubmissions!
    reviewGrade(input: ReviewGradeInput): GradeRecord
    reGradeResponse(input: ReGradeResponseInput): GradeRecord
    requestGradeModification(input: RequestGradeModificationInput): GradeActionResult
    reviewGradeModificationRequest(input: ReviewGradeModificationRequestInput): GradeActionResult
    gradeDelete(id: ID, reason: String): GradeDeleteResult
    reviewGradeDeletion(input: ReviewGradeDeletionInput): GradeDeleteResult
  }
`;
