// The students domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const studentsTypeDefs = /* GraphQL */ `
  type ClasseClass {
    id: ID
    name: String
    classNum: Float
    class: Float
    status: String
  }

  extend type Student {
    address: Address
    subjects: [NamedRef]
    guardians: [ContactPerson]
    healthInfo: StudentHealthInfo
    transportation: StudentTransportation
    attendanceStats: [StudentAttendanceStats]
    documents: [StudentDocuments]
    gradeTrends: [StudentGradeTrends]
    recentGrades: [StudentRecentGrades]
    subjectGradeTrends: [StudentSubjectGradeTrends]
  }

  type ExamAccessCodePage {
    total: Int
    items: [ExamAccessCode!]
  }

  extend type ExamAccessCode {
    createdBy: RecordRef
    redemptions: [ExamAccessCodeRedemptions]
  }

  type IdCardSettings {
    preset: String
    widthMm: Float
    heightMm: Float
    orientation: String
    bleedMm: Float
    showGuardian: Boolean
    showMedical: Boolean
    showSignature: Boolean
    showReturnNotice: Boolean
    validUntil: String
    returnNote: String
  }

  type StudentCard {
    id: ID
    studentId: ID
    firstName: String
    lastName: String
    image: JSON
    classSection: String
    classLabel: String
    cardText: String
    cardIssuedAt: String
    house: JSON
    sex: JSON
    bloodType: JSON
    genotype: JSON
    guardianName: String
    guardianPhone: String
  }

  type IssuedCard {
    id: ID
    cardText: String
    cardIssuedAt: String
  }

  type StaffCard {
    id: ID
    title: JSON
    firstName: String
    lastName: String
    image: JSON
    staffType: String
    roleLabel: String
    departmentLabel: JSON
    cardToken: JSON
    cardText: JSON
    cardIssuedAt: JSON
    emergencyName: JSON
    emergencyPhone: JSON
  }

  type GateStaff {
    id: ID
    firstName: String
    lastName: String
    staffType: String
    isGateOfficer: Boolean
    onGateDuty: Boolean
  }

  type WhatsAppConsent {
    phone: String!
    name: String
    status: String
    source: String
  }

  type StudentFees {
    studentId: ID!
    studentName: String!
    currentTermId: ID
    totalOutstanding: Float!
    previousBalance: Float!
    currentTermBalance: Float!
    totalPaid: Float!
    invoices: [StudentFeeInvoice!]!
    payments: [StudentFeesPayments!]!
  }

  type StudentFeesPayments {
    id: ID
    date: String
    paymentMethod: String
    termNames: [JSON]!
    paymentType: String
    receiptNumber: String
    amount: Float!
    status: String
  }

  input CreateStudentInput {
    school: String
    studentId: ID
    class: String
    firstName: String
    lastName: String
    email: String
    department: String
    dob: String
    extracurriculars: [JSON]
    hobbies: [String]
    house: String
    image: String
    isExternalCandidate: Boolean
    externalExamType: JSON
    nationality: String
    phone: String
    preferredLanguage: String
    religion: String
    sex: String
    soo: String
    transportationSystem: Boolean
    address: JSON
    guardians: [JSON]
    healthInfo: JSON
    subjects: [JSON]
  }

  input UpdateStudentInput {
    id: ID
    isActive: Boolean
    school: String
    class: String
    studentId: ID
    firstName: String
    lastName: String
    behavioralPoints: Float
  }

  input ExamAccessCodeQueryInput {
    school: String
    examTypeId: ID
    limit: PageSize
    page: Int
  }

  input GenerateExamAccessCodesInput {
    school: String
    examTypeId: ID
    count: Int
    maxUsesPerCode: Float
    expiresAt: String
  }

  input IdCardSettingsInput {
    preset: String
    widthMm: JSON
    heightMm: Float
    orientation: String
    bleedMm: Float
    showGuardian: Boolean
    showMedical: Boolean
    showSignature: Boolean
    showReturnNotice: Boolean
    validUntil: String
    returnNote: String
    extra: Float
  }

  "An entrance exam's paper, named as the access codes' form offers it: its exam and paper."
  type EntranceExamPaper {
    id: ID!
    name: String!
  }

  extend type Query {
    classSections(input: ClassSectionQueryInput): ClassSectionPage
    students(input: StudentQueryInput): StudentPage
    entranceExamPapers(school: ID): [EntranceExamPaper!]
    examAccessCodes(input: ExamAccessCodeQueryInput): ExamAccessCodePage
    idCardSettings(school: ID): IdCardSettings
    studentCards(classSection: ID): [StudentCard]
    staffCards(staffType: String): [StaffCard]
    gateStaff: [GateStaff]
    student(id: ID): Student
    whatsAppConsents(studentId: ID): [WhatsAppConsent!]!
    studentFees(studentId: ID): StudentFees
    schoolHouses(schoolId: ID): [SchoolHouse]
  }

  extend type Mutation {
    generateExamAccessCodes(input: GenerateExamAccessCodesInput): [ExamAccessCode!]
    updateIdCardSettings(input: IdCardSettingsInput): IdCardSettings
    issueStudentCards(classSection: ID, studentIds: [ID!], reissue: Boolean): [IssuedCard]
    reissueStudentCard(studentId: ID): IssuedCard
    issueStaffCards(staffIds: [ID!], reissue: Boolean): [IssuedCard]
    reissueStaffCard(staffId: ID): IssuedCard
    setGateOfficer(staffId: ID, enabled: Boolean): GateStaff
    deleteStudent(id: ID): DeleteResult
    recordWhatsAppConsent(studentId: ID, phone: String, consented: Boolean): [WhatsAppConsent!]!
    createStudent(input: CreateStudentInput): Student
    updateStudent(input: UpdateStudentInput): Student
  }
`;
