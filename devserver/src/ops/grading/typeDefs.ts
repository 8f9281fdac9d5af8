// The grading domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const gradingTypeDefs = /* GraphQL */ `
  extend type Classe {
    section: String
    class: ClasseClass
    department: JSON
    classTeacher: ClasseClassTeacher
    noOfStudents: Float
    sections: [ClasseSections]
  }

  type CassScoreRules {
    missing: String
    absent: String
    excused: String
    publishWhenMissing: String
  }

  type ClassCassGrades {
    students: [StudentName!]!
    grades: [ClassCassGradesGrades!]!
    isCurrentTerm: Boolean!
    publishedStudentIds: [String!]!
  }

  type ClassCassGradesGrades {
    id: ID
    student: RecordRef
    subject: RecordRef
    term: RecordRef
    cass: TerminalReportGradesCass
    percentage: Float
    cassStatus: String
    comment: String
    fromAssessment: Boolean
    terminalReport: RecordRef
    createdAt: String
    updatedAt: String
  }

  type CassAssignmentChoice {
    id: ID!
    title: String
    dueDate: String
    className: String!
    gradedCount: Int!
  }

  type CassFromAssignments {
    proposals: [CassFromAssignmentsProposals!]!
    assignmentCount: Int!
    skippedStudents: Float!
  }

  type CassFromAssignmentsProposals {
    student: String!
    percentage: Float!
    graded: Float!
    counted: Float!
  }

  extend type GradeRecord {
    aiAnswers: [GradeRecordAiAnswers]
    reviewedBy: PersonName
    submittedAnswers: [GradeRecordSubmittedAnswers]
    deletionRequestedBy: RecordRef
    modificationRequestedBy: RecordRef
    modificationHistory: [GradeRecordModificationHistory]
  }

  type SchoolGradeLevel {
    index: Float!
    className: String!
    gradeLevel: Float
    automatic: Float
    corrected: Boolean!
  }

  input CassScoreRulesInput {
    missing: String
    absent: String
    excused: String
    publishWhenMissing: String
  }

  input ClassCassGradesQueryInput {
    school: String
    class: Float
    subject: String
    term: String
  }

  input CassAssignmentScopeInput {
    school: String
    subject: String
    classLevel: Float
    term: String
  }

  input CassFromAssignmentsInput {
    school: String
    subject: String
    classLevel: Float
    term: String
    assignments: [String]
    missingAsZero: Boolean
    from: String
    to: String
  }

  input SaveCassGradesInput {
    entries: [JSON]
  }

  extend type Query {
    cassScoreRules(school: ID): CassScoreRules
    classCassGrades(input: ClassCassGradesQueryInput): ClassCassGrades!
    cassAssignmentChoices(input: CassAssignmentScopeInput): [CassAssignmentChoice!]!
    cassFromAssignments(input: CassFromAssignmentsInput): CassFromAssignments!
    schoolGradeLevels: [SchoolGradeLevel!]!
  }

  extend type Mutation {
    saveCassGrades(input: SaveCassGradesInput): [GradeRecord!]
    updateCassScoreRules(input: CassScoreRulesInput): CassScoreRules
    setSchoolGradeLevels(levels: [Int]): [SchoolGradeLevel!]!
  }
`;
