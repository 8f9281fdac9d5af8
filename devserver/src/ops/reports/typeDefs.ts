// The reports domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const reportsTypeDefs = /* GraphQL */ `
  extend type TerminalReport {
    affectiveAreas: TerminalReportAffectiveAreas
    psychomotorSkills: TerminalReportPsychomotorSkills
    cognitiveSkills: TerminalReportCognitiveSkills
    extracurricularActivities: TerminalReportExtracurricularActivities
    attendance: TerminalReportAttendance
    remarks: TerminalReportRemarks
    overrideReason: String
    grades: [TerminalReportGrades]
    academicProgress: [TerminalReportAcademicProgress]
    stats: TerminalReportStats
    disciplinaryRecords: [TerminalReportDisciplinaryRecords]
  }

  type SchoolCalendar {
    schoolId: ID!
    terms: [SchoolCalendarTerms!]!
  }

  type SchoolCalendarTerms {
    id: ID!
    name: String!
    sessionLabel: String!
    isCurrent: Boolean!
  }

  type MidTermReportPageResult {
    total: Int
    hasMore: Boolean
    items: [MidTermReport!]
  }

  extend type MidTermReport {
    midTermPeriod: MidTermReportMidTermPeriod
    academicGoals: [MidTermReportAcademicGoals]
    overallGpa: Float
    academicProgress: [MidTermReportAcademicProgress]
    behavioralNotes: MidTermReportBehavioralNotes
  }

  type MidTermReportResult {
    report: MidTermReport
    message: String
  }

  type GeneratorResult {
    success: Boolean!
    generated: Float!
    skipped: Float!
    failed: Float!
    errors: [String!]!
    message: String!
  }

  type TerminalReportPageResult {
    total: Int
    page: Int
    limit: Int
    items: [TerminalReport!]
    hasMore: Boolean
  }

  type TerminalReportGrades {
    id: ID
    cass: TerminalReportGradesCass
    percentage: Float
    cassStatus: String
    comment: JSON
    subject: NamedRef
    teacher: TerminalReportGradesTeacher
  }

  type TerminalReportGradesCass {
    id: ID
    name: String
    percentage: Float
  }

  type TerminalReportGradesTeacher {
    id: ID
    title: JSON
    firstName: String
    lastName: String
  }

  type TerminalReportDisciplinaryRecords {
    id: ID
    date: String
    title: String
    category: String
    severity: String
    status: JSON
    description: JSON
    actionTaken: JSON
  }

  type TerminalReportNotEntered {
    report: String!
    items: [TerminalReportNotEnteredItems!]!
  }

  type TerminalReportNotEnteredItems {
    subjectName: String!
    cassName: String!
    pending: Boolean!
  }

  extend type WeeklyReport {
    academicProgress: [WeeklyReportAcademicProgress]
    behavioralNotes: WeeklyReportBehavioralNotes
  }

  extend type DailyReport {
    class: RecordRef
    teacher: RecordRef
  }

  input MidTermReportQueryInput {
    class: String
    term: String
    limit: PageSize
    student: String
  }

  input CreateMidTermReportInput {
    status: String
    academicProgress: [JSON]
    behavioralNotes: JSON
    strengths: [String]
    areasForImprovement: [JSON]
    recommendations: [String]
    teacherComments: String
    student: String
    class: String
    teacher: String
    term: String
    school: String
  }

  input UpdateMidTermReportInput {
    id: ID
    status: String
    teacherComments: String
    behavioralNotes: JSON
  }

  input AutoGenerateClassMidTermInput {
    classSectionId: ID
    termId: ID
    overwrite: Boolean
    teacherId: ID
    startDate: String
    endDate: String
  }

  input AutoGenerateStudentMidTermInput {
    studentId: ID
    classSectionId: ID
    teacherId: ID
    termId: ID
    schoolId: ID
    force: Boolean
    startDate: String
    endDate: String
  }

  input TerminalReportsQueryInput {
    school: String
    class: String
    term: String
    limit: PageSize
    student: String
  }

  input ModifyTerminalReports {
    reports: [JSON]
  }

  input TerminalReportQueryInput {
    id: ID
  }

  input AutoGenerateClassTerminalInput {
    classSectionId: ID
    termId: ID
    schoolId: ID
    overwrite: Boolean
    startDate: String
    endDate: String
  }

  input AutoGenerateStudentTerminalInput {
    studentId: ID
    classSectionId: ID
    termId: ID
    force: Boolean
    startDate: String
    endDate: String
  }

  input ClassWeeklyReportQueryInput {
    class: String
    term: String
    weekStart: String
    limit: PageSize
  }

  input CreateWeeklyReportInput {
    student: String
    class: String
    teacher: String
    term: String
    school: String
    weekStart: String
    weekEnd: String
    status: String
    academicProgress: [JSON]
    behavioralNotes: JSON
    strengths: [String]
    areasForImprovement: [JSON]
    teacherComments: String
    overallPerformance: String
  }

  input UpdateWeeklyReportInput {
    id: ID
    teacherComments: String
    strengths: [String]
    areasForImprovement: [String]
    behavioralNotes: JSON
    academicProgress: [JSON]
    status: String
    overallPerformance: String
  }

  input AutoGenerateSchoolWeeklyReportsInput {
    schoolId: ID
    termId: ID
    referenceDate: String
    force: Boolean
  }

  input AutoGenerateClassWeeklyReportsInput {
    classSectionId: ID
    termId: ID
    schoolId: ID
    referenceDate: String
    force: Boolean
  }

  input AutoGenerateStudentWeeklyReportInput {
    studentId: ID
    classSectionId: ID
    teacherId: ID
    termId: ID
    schoolId: ID
    referenceDate: String
    force: Boolean
  }

  extend type Query {
    weeklyReports(input: WeeklyReportQueryInput): WeeklyReportPage
    midTermReports(input: MidTermReportQueryInput): MidTermReportPageResult
    terminalReport(input: TerminalReportQueryInput): TerminalReport
    terminalReports(input: TerminalReportsQueryInput): TerminalReportPageResult
    terminalReportsNotEntered(ids: [ID!]): [TerminalReportNotEntered!]!
    schoolCalendar(schoolId: ID): SchoolCalendar
    classWeeklyReports(input: ClassWeeklyReportQueryInput): WeeklyReportPage
  }

  extend type Mutation {
    createMidTermReport(input: CreateMidTermReportInput): MidTermReportResult
    updateMidTermReport(input: UpdateMidTermReportInput): MidTermReportResult
    deleteMidTermReport(id: ID): DeleteResult
    submitMidTermReport(id: ID): MidTermReportResult
    reviewMidTermReport(id: ID): MidTermReportResult
    acknowledgeMidTermReport(id: ID): MidTermReportResult
    addParentCommentsMidTerm(id: ID, comments: String): MidTermReportResult
    autoGenerateClassMidTermReports(input: AutoGenerateClassMidTermInput): GeneratorResult!
    autoGenerateStudentMidTermReport(input: AutoGenerateStudentMidTermInput): MidTermReportResult
    modifyTerminalReports(input: ModifyTerminalReports): [TerminalReport!]
    submitTerminalReport(id: ID): TerminalReport
    reviewTerminalReport(id: ID, overrideReason: String): TerminalReport
    acknowledgeTerminalReport(id: ID): TerminalReport
    generateTerminalReportPdf(id: ID): PdfFile!
    autoGenerateClassTerminalReports(input: AutoGenerateClassTerminalInput): GeneratorResult!
    autoGenerateStudentTerminalReport(input: AutoGenerateStudentTerminalInput): TerminalReport
    createWeeklyReport(input: CreateWeeklyReportInput): WeeklyReport
    updateWeeklyReport(input: UpdateWeeklyReportInput): WeeklyReport
    deleteWeeklyReport(id: ID): DeleteResult
    submitWeeklyReport(id: ID): WeeklyReport
    reviewWeeklyReport(id: ID, reviewerId: ID, reviewerModel: String): WeeklyReport
    acknowledgeWeeklyReport(id: ID, acknowledgerId: ID, acknowledgerModel: String): WeeklyReport
    sendWeeklyReport(id: ID): WeeklyReport
    bulkReviewWeeklyReports(ids: [ID!], reviewerId: ID, reviewerModel: String): [WeeklyReport!]
    bulkAcknowledgeWeeklyReports(
      ids: [ID!]
      acknowledgerId: ID
      acknowledgerModel: String
    ): [WeeklyReport!]
    bulkSendWeeklyReports(ids: [ID!]): [WeeklyReport!]
    autoGenerateSchoolWeeklyReports(input: AutoGenerateSchoolWeeklyReportsInput): GeneratorResult!
    autoGenerateClassWeeklyReports(input: AutoGenerateClassWeeklyReportsInput): GeneratorResult!
    autoGenerateStudentWeeklyReport(input: AutoGenerateStudentWeeklyReportInput): WeeklyReport
  }
`;
