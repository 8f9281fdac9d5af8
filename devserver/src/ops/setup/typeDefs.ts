// The setup domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const setupTypeDefs = /* GraphQL */ `
  extend type ClassSection {
    classReps: [PersonName]
    roomFacility: RecordRef
  }

  extend type Subject {
    subjectAssignments: [RecordRef]
  }

  type DeleteResult {
    success: Boolean
    message: String
    id: ID
  }

  extend type Term {
    holidays: [TermHolidays]
    cass: [TermCass]
  }

  extend type Session {
    terms: [SessionTerms]
  }

  type SchoolTeacherAttendancePolicy {
    methods: [String]
    require: String
    graceMinutes: Float
    checkInOpensMinutesBefore: Float
    requireRepConfirmation: Boolean
  }

  type TermHolidays {
    id: ID
    title: String
    startDate: String
    endDate: String
  }

  type SchoolClasses {
    id: ID
    sections: [ClasseSections]
    class: String
    name: String
  }

  type SchoolSubjects {
    id: ID
    name: String
    category: Subject_Category_Enum
    type: Subject_Type_Enum
  }

  input AttendanceSettingsUpdate {
    id: ID
    timezone: String
    teacherAttendancePolicy: JSON
    markAttendanceSettings: JSON
    staffAttendanceSettings: JSON
    location: JSON
  }

  input CreateSessionInput {
    year: Float
    school: String
    description: String
    system: JSON
  }

  input SessionUpdateInput {
    id: ID
    isActive: Boolean
    currentTerm: Float
    description: String
    year: Float
  }

  input CreateTermInput {
    session: String
    name: String
    cass: [JSON]
    start: String
    end: String
    holidays: [JSON]
  }

  input TermUpdateInput {
    session: String
    name: String
    start: String
    end: String
    cass: [JSON]
    holidays: [JSON]
    id: ID
  }

  input SystemConfigurationInput {
    id: ID
    systemConfiguration: JSON
  }

  input FeesStructureInput {
    id: ID
    feesStructure: JSON
  }

  input ReportPreferencesInput {
    id: ID
    reportPreferences: JSON
  }

  input BasicSetupInput {
    id: ID
    name: String
    phone: String
    email: String
    address: JSON
    branding: JSON
    password: String
  }

  input SessionSetupInput {
    id: ID
    session: JSON
    system: JSON
    term: JSON
    school: JSON
  }

  input ProfileSetupInput {
    id: ID
    profile: JSON
  }

  input CreateClassSectionInput {
    class: String
    section: String
  }

  input UpdateClassSectionInput {
    id: ID
    section: String
  }

  input CreateSubjectInput {
    name: String
    category: Subject_Category_Enum
    type: Subject_Type_Enum
    school: String
  }

  input UpdateSubjectInput {
    id: ID
    name: String
    category: Subject_Category_Enum
    type: Subject_Type_Enum
  }

  extend type Query {
    subject(id: ID): Subject
  }

  extend type Mutation {
    basicSetup(input: BasicSetupInput): School
    sessionSetup(input: SessionSetupInput): School
    systemConfigurationSetup(input: SystemConfigurationInput): School
    attendanceSettingsUpdate(input: AttendanceSettingsUpdate): School
    feesStructureSetup(input: FeesStructureInput): School
    profileSetup(input: ProfileSetupInput): School
    reportPreferencesSetup(input: ReportPreferencesInput): School
    createSession(input: CreateSessionInput): Session
    sessionUpdate(input: SessionUpdateInput): Session
    deleteSession(id: ID): DeleteResult
    createTerm(input: CreateTermInput): Term
    termUpdate(input: TermUpdateInput): Term
    deleteTerm(id: ID): DeleteResult
    createSubject(input: CreateSubjectInput): Subject
    updateSubject(input: UpdateSubjectInput): Subject
    deleteSubject(id: ID): DeleteResult
    createClassSection(input: CreateClassSectionInput): ClassSection
    updateClassSection(input: UpdateClassSectionInput): ClassSection
    deleteClassSection(id: ID): DeleteResult
    setClassTeacher(classSection: ID, teacher: ID): ClassSection
  }
`;
