// The platform domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const platformTypeDefs = /* GraphQL */ `
  type AdminAuthPayload {
    token: String
    expiresIn: JSON
    admin: AdminAuthPayloadAdmin
    password: JSON
  }

  type AdminAuthPayloadAdmin {
    accountSetup: SchoolAccountSetup
    emailVerification: AdminAuthPayloadAdminEmailVerification
    address: Address
    awardCategories: JSON
    branding: SchoolBranding
    educationSystem: AdminAuthPayloadAdminEducationSystem
    session: RecordRef
    email: String
    id: ID
    name: String
    phone: JSON
    reportPreferences: [AdminAuthPayloadAdminReportPreferences]
  }

  type AdminAuthPayloadAdminEmailVerification {
    verified: Boolean
  }

  type AdminAuthPayloadAdminEducationSystem {
    system: JSON
    classes: JSON
    cassPercentages: JSON
    categories: [AdminAuthPayloadAdminEducationSystemCategories]
  }

  type AdminAuthPayloadAdminEducationSystemCategories {
    name: JSON
    classes: JSON
  }

  type AdminAuthPayloadAdminReportPreferences {
    healthReportSettings: [HealthReportSettings]
    crossSchoolBenchmarking: CrossSchoolBenchmarkingOptIn
  }

  type TeacherAuthPayload {
    token: String
    expiresIn: Float
    teacher: TeacherAuthPayloadTeacher
  }

  type TeacherAuthPayloadTeacher {
    address: Address
    availability: TeacherAuthPayloadTeacherAvailability
    classSectionId: JSON
    dob: JSON
    email: String
    id: ID
    image: JSON
    firstName: String
    lastName: String
    noOfQuestions: Float
    noOfStudents: JSON
    noOfSubjects: Float
    questions: [RecordRef]
    phone: JSON
    schoolId: ID
    school: RecordRef
    updatedAt: String
    role: String
    title: JSON
    sex: JSON
    permissions: [JSON]
    effectivePermissions: JSON
    subjects: [TeacherAuthPayloadTeacherSubjects]
    status: String
  }

  type TeacherAuthPayloadTeacherAvailability {
    basedOn: RecordRef
    availability: DayAvailability
    fixedSchedules: [TeacherAuthPayloadTeacherAvailabilityFixedSchedules]
  }

  type TeacherAuthPayloadTeacherAvailabilityFixedSchedules {
    class: RecordRef
    day: JSON
    event: JSON
    facility: NamedRef
    note: JSON
    period: JSON
    subject: NamedRef
    type: JSON
  }

  type TeacherAuthPayloadTeacherSubjects {
    subject: NamedRef
    classes: [JSON]
  }

  type StaffAuthPayload {
    token: String
    expiresIn: Float
    role: String
    staff: NonTeachingStaff
  }

  type SchoolEmailVerification {
    verified: Boolean
    verifiedAt: String
  }

  type SchoolBranding {
    logo: String
    banner: String
    signature: JSON
    stamp: String
    themeColor: String
  }

  type NonTeachingStaffPage {
    items: [NonTeachingStaff!]
    total: Int
  }

  type StaffDecision {
    id: ID
    status: String
  }

  "The periods of a weekday something is free."
  type DayAvailability {
    day: String
    availablePeriods: [String]
  }

  type FacilityFixedBookings {
    day: String
    event: JSON
    note: JSON
    period: Float
    timeStart: JSON
    timeEnd: JSON
    type: String
    class: FacilityFixedBookingsClass
    teacher: PersonName
    subject: NamedRef
    scheduledBy: JSON
  }

  type FacilityFixedBookingsClass {
    id: JSON
    class: Classe
  }

  type AssignmentResources {
    name: String
    url: String
    mimeType: JSON
    size: JSON
  }

  type AssignmentQuestions {
    id: ID
    question: String
    questionType: String
    difficulty: String
    options: [AssignmentQuestionsOptions]
    answer: String
    explanation: String
    points: Float
    image: JSON
    video: JSON
    section: JSON
    topic: JSON
  }

  type AssignmentQuestionsOptions {
    option: String
    image: String
  }

  type AssignmentSubmissions {
    id: ID
    submittedAt: String
    isLate: Boolean
    autoScore: Float
    status: String
    teacherComment: String
    answers: JSON
    files: [AssignmentResources]
    student: StudentName
    gradeId: AssignmentSubmissionsGradeId
    comments: [AssignmentSubmissionsComments]
    createdAt: String
    updatedAt: String
  }

  type AwardCriteria {
    basedOn: String
    score: JSON
    subject: NamedRef
  }

  type VoteSessionDuration {
    start: String
    end: String
  }

  type VoteSessionNominees {
    id: ID
    nominee: JSON
    isSelected: Boolean
    isDisqualified: Boolean
    disqualifiedReason: String
    disqualifiedOn: String
    disqualifiedBy: String
    voteCount: Int
  }

  type VoteSessionResult {
    id: ID
    result: JSON
  }

  type VoteSessionVoteRecords {
    id: ID
    voter: JSON
    nominee: JSON
    votedOn: String
    comment: JSON
    isPending: Boolean
    isRejected: Boolean
  }

  "A place on the map."
  type GeoPoint {
    latitude: Float
    longitude: Float
  }

  type SchoolStaffAttendanceSettings {
    radiusMeters: Float
    markLateAfter: String
    markAbsentAfter: String
    closeTime: String
    maxAbsentDays: Float
    enabled: Boolean
    geofencingEnabled: Boolean
    saturdayAttendance: Boolean
    sundayAttendance: Boolean
    gateCardScanning: Boolean
  }

  type TimetableConstraints {
    day: String
    periods: [TimetableConstraintsPeriods]
  }

  type TimetableConstraintsPeriods {
    number: Float
    name: String
    timeStart: String
    timeEnd: String
    fixed: Boolean
    locked: Boolean
    events: [TimetableConstraintsPeriodsEvents]
  }

  type TimetableConstraintsPeriodsEvents {
    event: String
    type: String
    note: JSON
    subject: NamedRef
    teacher: PersonName
    facility: NamedRef
  }

  type ClubLeadershipTeam {
    id: ID
    role: String
    student: PersonName
    assignedDate: String
  }

  type ClubMembership {
    id: ID
    student: PersonName
    status: String
    requestedDate: String
    decidedDate: String
    decidedBy: JSON
    duesByTerm: [ClubMembershipDuesByTerm]
    currentTermDues: ClubMembershipDuesByTerm
  }

  type ClubMembershipDuesByTerm {
    term: NamedRef
    amountDue: Float
    amountPaid: Float
    status: String
    paidDate: String
    method: String
    recordedBy: JSON
    notes: String
  }

  type ExamSettings {
    timing: ExamSettingsTiming
    access: ExamSettingsAccess
    behavior: ExamSettingsBehavior
    grading: ExamSettingsGrading
    security: ExamSettingsSecurity
    monitoring: ExamSettingsMonitoring
  }

  type ExamSettingsTiming {
    durationMode: String
    lateEntryAllowed: Boolean
    lateEntryGracePeriod: Float
    autoSubmitOnEnd: Boolean
    minBriefingWaitSecs: Float
  }

  type ExamSettingsAccess {
    allowedClasses: [RecordRef]
    allowedStudents: [RecordRef]
    excludedStudents: [RecordRef]
    maxAttempts: Float
    requireApproval: Boolean
    restrictIfFeesOwed: Boolean
  }

  type ExamSettingsBehavior {
    shuffleQuestions: Boolean
    shuffleOptions: Boolean
    showOneQuestionAtATime: Boolean
    allowBackNavigation: Boolean
    randomizePerStudent: Boolean
  }

  type ExamSettingsGrading {
    releaseMode: String
    resultReleaseDate: JSON
    showScore: Boolean
    showCorrectAnswers: Boolean
    showStudentAnswers: Boolean
    passMark: Float
  }

  type ExamSettingsSecurity {
    preventTabSwitch: Boolean
    preventCopyPaste: Boolean
    fullscreenMode: Boolean
    trackFocusLoss: Boolean
    maxViolations: Float
    autoSubmitOnViolation: Boolean
  }

  type ExamSettingsMonitoring {
    allowPause: Boolean
    allowResume: Boolean
    allowForceSubmit: Boolean
    allowTimeExtension: Boolean
  }

  type ExamTypeSettings {
    navigation: ExamTypeSettingsNavigation
    randomization: ExamTypeSettingsRandomization
    submission: ExamTypeSettingsSubmission
  }

  type ExamTypeSettingsNavigation {
    allowBackNavigation: Boolean
    showOneQuestionAtATime: Boolean
  }

  type ExamTypeSettingsRandomization {
    shuffleSubjects: Boolean
    shuffleSections: Boolean
    shuffleQuestions: Boolean
    shuffleOptions: Boolean
  }

  type ExamTypeSettingsSubmission {
    autoSubmitOnTimeUp: Boolean
  }

  type SchoolPaystackSubaccount {
    code: String
    bankName: String
    accountNumber: String
    accountName: String
    feeBearer: String
    status: String
    bankCode: JSON
    createdAt: JSON
  }

  type GradeRecordAiAnswers {
    questionId: ID
    aiUsed: Boolean
    aiTotalScore: Float
    aiMaxPossibleScore: Float
    teacherAdjustedScore: Float
    teacherFeedback: String
    aiFeedback: String
    aiCriteria: [GradeRecordAiAnswersAiCriteria]
  }

  type GradeRecordAiAnswersAiCriteria {
    name: JSON
    score: JSON
    maxScore: JSON
    feedback: JSON
  }

  type GradeRecordSubmittedAnswers {
    answer: String
    feedback: String
    id: ID
    score: Float
    sectionId: ID
    subjectId: JSON
  }

  type LessonNoteAttachment {
    url: String
    fileName: String
    kind: String
  }

  type LessonNoteFlags {
    id: ID
    comment: String
    flaggedBy: String
    flaggedAt: String
    resolved: Boolean
  }

  type BookLoanBorrower {
    id: ID
    firstName: String
    lastName: String
    model: String
  }

  type StoresChanged {
    stores: JSON
    school: JSON
  }

  type MidTermReportMidTermPeriod {
    startDate: String
    endDate: String
  }

  type MidTermReportAcademicGoals {
    goal: JSON
    achieved: JSON
    progress: JSON
    id: JSON
  }

  type MidTermReportAcademicProgress {
    id: ID
    subject: RecordRef
    subjectName: String
    cumulativeAverage: Float
    performance: String
    trend: String
    manualComment: String
    autoGeneratedComment: JSON
    assessments: MidTermReportAcademicProgressAssessments
    homework: ReportHomework
    cass: [MidTermReportAcademicProgressCass]
    classComparison: MidTermReportAcademicProgressClassComparison
    comparedToPreviousTerm: MidTermReportAcademicProgressComparedToPreviousTerm
    classParticipation: JSON
    effortLevel: JSON
    assessmentDetails: [ReportAssessment]
  }

  type MidTermReportAcademicProgressAssessments {
    totalAssignments: Float
    totalQuizzes: Float
    totalTests: Float
    averageAssignmentScore: JSON
    averageQuizScore: JSON
    averageTestScore: Float
  }

  "What a report says about homework over its period."
  type ReportHomework {
    totalAssigned: Float
    totalSubmitted: Float
    averageScore: Float
    completionRate: Float
    quality: String
  }

  type MidTermReportAcademicProgressCass {
    cass: RecordRef
    name: String
    weight: Float
    score: Float
    recordCount: Int
    date: String
  }

  type MidTermReportAcademicProgressClassComparison {
    classAverage: Float
    rank: Float
    classSize: Float
  }

  type MidTermReportAcademicProgressComparedToPreviousTerm {
    previousAverage: Float
    difference: Float
    direction: String
  }

  type MidTermReportBehavioralNotes {
    attendance: MidTermReportBehavioralNotesAttendance
    behavioralPoints: Float
    conduct: String
    notes: String
    disciplinaryActions: JSON
  }

  type MidTermReportBehavioralNotesAttendance {
    totalDaysPresent: Float
    totalDaysAbsent: Float
    totalDaysExcused: Float
    totalTardiness: Float
    totalSchoolDays: Float
    attendanceRate: Float
  }

  type NotificationPage {
    total: Int
    page: Int
    limit: Int
    hasMore: Boolean
    cursor: String
    items: [Notification!]
  }

  extend type Notification {
    entity: ModelRef
  }

  type Staff {
    id: ID
    firstName: String
    lastName: String
    staffType: String
  }

  type SchoolPerson {
    id: ID!
    kind: String!
    name: String!
    detail: String
  }

  type TerminalReportAffectiveAreas {
    attentiveness: Float
    attitude: Float
    cooperation: Float
    honesty: Float
    leadershipSkills: Float
    neatness: Float
    politeness: Float
    punctuality: Float
    respect: Float
    verbalFluency: Float
  }

  type TerminalReportPsychomotorSkills {
    craftSkills: Float
    dance: Float
    drama: Float
    drawing: Float
    handwriting: Float
    musicalSkills: Float
    physicalFitness: Float
  }

  type TerminalReportCognitiveSkills {
    problemSolving: Float
    criticalThinking: Float
    creativity: Float
  }

  type TerminalReportExtracurricularActivities {
    artProjects: String
    clubInvolvement: JSON
    sportsParticipation: String
  }

  type TerminalReportAttendance {
    attendance: Float
    daysPresent: Float
    daysAbsent: Float
    totalDays: Float
  }

  type TerminalReportRemarks {
    academicSummary: String
    behavioralNote: String
  }

  type QuestionComments {
    comment: String
    date: String
    id: JSON
  }

  type QuestionSections {
    id: ID
    name: String
    type: String
    instructions: String
    passage: String
    passageImage: String
    electiveAnswerCount: Int
    questions: [QuestionSectionsQuestions]
  }

  type QuestionSectionsQuestions {
    id: ID
    section: String
    questionType: String
    question: String
    options: [String]
    answer: String
    points: Float
    compulsory: Boolean
    topic: String
    difficulty: String
    explanation: String
    rubric: JSON
    image: String
    video: String
    hasOpenFlag: Boolean
    flags: [QuestionSectionsQuestionsFlags]
  }

  type QuestionSectionsQuestionsFlags {
    id: ID
    resolved: Boolean
    flaggedAt: String
    context: String
    comment: String
  }

  type SessionTerms {
    id: ID
    name: String
    start: String
    end: String
    holidays: [TermHolidays]
    cass: [TermCass]
    session: RecordRef
  }

  type TermCass {
    id: ID
    name: String
    percentage: Float
    dueDate: String
  }

  "A postal address, of a school or of a person."
  type Address {
    street: String
    city: String
    state: String
    country: String
    zip: String
  }

  type SchoolSystemConfiguration {
    allowParentAccess: Boolean
    enableGradingOverrides: Boolean
    enableOnlineExams: Boolean
    noOfPeriods: Float
    parentCommunication: JSON
    privacy: Boolean
    signupOption: Boolean
  }

  type SchoolSessionSettings {
    spansTwoYears: JSON
  }

  type SchoolSecuritySettings {
    passwordMinLength: Float
    requireSpecialChar: Boolean
    sessionTimeoutMinutes: JSON
    maxLoginAttempts: JSON
    lockoutDurationMinutes: JSON
    twoFactorRequired: JSON
    auditLogRetentionDays: JSON
  }

  type SchoolMarkAttendanceSettings {
    markLateAfter: String
    markAbsentAfter: String
    closeTime: String
    maxAbsentDays: Float
    gateEnabled: Boolean
    notifyGateEntry: Boolean
    notifyGateExit: Boolean
    smsOnAbsence: Boolean
    smsOnArrivalAfterAbsence: Boolean
    consecutiveAbsenceAlertDays: Float
    saturdayAttendance: Boolean
    sundayAttendance: Boolean
  }

  type SchoolReportPreferences {
    administrativeDetailsSettings: [SchoolReportPreferencesAdministrativeDetailsSettings]
    affectiveAreasSettings: [SchoolReportPreferencesAffectiveAreasSettings]
    attendanceSettings: [SchoolReportPreferencesAttendanceSettings]
    cognitiveSkillsSettings: [SchoolReportPreferencesCognitiveSkillsSettings]
    extracurricularActivitiesSettings: [SchoolReportPreferencesExtracurricularActivitiesSettings]
    grading: SchoolReportPreferencesGrading
    gradeSystem: JSON
    psychomotorSkillsSettings: [SchoolReportPreferencesPsychomotorSkillsSettings]
    ratingKeys: JSON
    remarksSettings: SchoolReportPreferencesRemarksSettings
    reportCardSettings: SchoolReportPreferencesReportCardSettings
    analyticsSettings: SchoolReportPreferencesAnalyticsSettings
    disciplinarySettings: SchoolReportPreferencesDisciplinarySettings
    schoolDetailsSettings: SchoolReportPreferencesSchoolDetailsSettings
    studentDetailsSettings: [SchoolReportPreferencesStudentDetailsSettings]
    weeklyReportTime: JSON
    weeklyReportDay: JSON
    healthReportSettings: HealthReportSettings
    crossSchoolBenchmarking: CrossSchoolBenchmarkingOptIn
  }

  type SchoolReportPreferencesAdministrativeDetailsSettings {
    showClassTeacher: JSON
    showFinalYearAverage: JSON
    showNoOfStudents: JSON
    showPosition: JSON
    showPrincipalSignature: JSON
    showStamp: JSON
    showSubjectTeacher: JSON
    showTeacherSignature: JSON
  }

  type SchoolReportPreferencesAffectiveAreasSettings {
    showAttentiveness: JSON
    showAttitude: JSON
    showCooperation: JSON
    showHonesty: JSON
    showLeadershipSkills: JSON
    showNeatness: JSON
    showPoliteness: JSON
    showPunctuality: JSON
    showRespect: JSON
    showVerbalFluency: JSON
  }

  type SchoolReportPreferencesAttendanceSettings {
    showDaysPresent: JSON
    showDaysAbsent: JSON
    showAttendance: JSON
  }

  type SchoolReportPreferencesCognitiveSkillsSettings {
    showProblemSolving: JSON
    showCriticalThinking: JSON
    showCreativity: JSON
  }

  type SchoolReportPreferencesExtracurricularActivitiesSettings {
    showSportsParticipation: JSON
    showClubInvolvement: JSON
    showArtProjects: JSON
  }

  type SchoolReportPreferencesGrading {
    showGradingSystem: JSON
    showRatingKey: JSON
  }

  type SchoolReportPreferencesPsychomotorSkillsSettings {
    showCraftSkills: JSON
    showDance: JSON
    showDrama: JSON
    showDrawing: JSON
    showHandwriting: JSON
    showMusicalSkills: JSON
    showPhysicalFitness: JSON
    showSports: JSON
  }

  type SchoolReportPreferencesRemarksSettings {
    defaultAcademicSummary: String
    defaultBehavioralNote: String
    showAcademicSummary: JSON
    showBehavioralNote: JSON
    showGrade: JSON
    showParentFeedback: JSON
    showRemark: JSON
    showSubjectTeacherComment: JSON
  }

  type SchoolReportPreferencesReportCardSettings {
    showReportCardTitle: Boolean
    showReportCardDate: Boolean
    showWatermark: Boolean
    reportCardTitle: String
    style: String
  }

  type SchoolReportPreferencesAnalyticsSettings {
    showToStudents: Boolean
    showClassComparison: Boolean
    showTrends: Boolean
    showStatistics: Boolean
  }

  type SchoolReportPreferencesDisciplinarySettings {
    showToStudents: Boolean
    showToParents: Boolean
  }

  type SchoolReportPreferencesSchoolDetailsSettings {
    showSchoolLogo: Boolean
    showStamp: Boolean
  }

  type SchoolReportPreferencesStudentDetailsSettings {
    showAdmissionNo: JSON
    showDateOfBirth: JSON
    showGender: JSON
    showPicture: JSON
  }

  type SchoolApiAccess {
    enabled: Boolean
    apiKey: String
    apiKeyHint: String
    apiKeyCreatedAt: String
    webhookUrl: String
    allowedOrigins: [String]
  }

  type SchoolDataManagementSettings {
    autoBackupEnabled: JSON
    backupFrequencyDays: JSON
    dataRetentionMonths: JSON
    allowDataExport: JSON
  }

  type SchoolMobileAppSettings {
    enabled: JSON
    allowParentLogin: JSON
    allowStudentLogin: JSON
    requirePinLogin: JSON
    sessionDurationHours: JSON
  }

  type SchoolFeedback {
    id: ID
    category: String
    subject: String
    message: String
    status: String
    createdAt: String
  }

  type SchoolAccountSetup {
    basicSetupCompleted: Boolean
    sessionSetupCompleted: Boolean
    systemConfigurationSet: Boolean
    attendanceSettingsSet: Boolean
    feesStructureSet: Boolean
    profileCompleted: Boolean
    reportPreferencesSet: Boolean
  }

  type SchoolEducationSystem {
    system: String
    terms: [String]
    cass: [String]
    cassPercentages: [Float]
    categories: [SchoolEducationSystemCategories]
    classes: [String]
  }

  type SchoolEducationSystemCategories {
    name: String
    classes: [String]
    id: JSON
  }

  type SchoolProfile {
    description: String
    motto: String
    website: String
    contactEmail: String
    establishedYear: Float
  }

  "Someone to call about a person: a staff member's emergency contact, a student's guardian."
  type ContactPerson {
    address: String
    name: String
    phone: String
    relationship: String
    email: String
  }

  type TeacherTeachingLoadBreakdown {
    totalHours: JSON
    byDay: TeacherTeachingLoadBreakdownByDay
  }

  type TeacherTeachingLoadBreakdownByDay {
    MONDAY: JSON
    TUESDAY: JSON
    WEDNESDAY: JSON
    THURSDAY: JSON
    FRIDAY: JSON
  }

  type TeacherSubjects {
    id: ID
    classes: [JSON]
    subject: NamedRef
  }

  type TeacherQuestions {
    id: ID
    status: JSON
    totalQuestions: JSON
  }

  type TeacherQualifications {
    id: JSON
    degree: JSON
    institution: JSON
    year: JSON
  }

  type TeacherTeachingLicense {
    number: JSON
    expiryDate: JSON
  }

  "A document kept on a staff member, such as a certificate or an ID."
  type StaffDocument {
    id: ID
    name: String
    type: String
    url: String
    fileType: String
    issueDate: JSON
    expiryDate: String
    uploadedAt: String
  }

  "The bank account a staff member is paid into."
  type BankDetails {
    accountName: String
    accountNumber: String
    bankName: String
  }

  type TeacherValidId {
    id: JSON
    image: JSON
    name: JSON
  }

  type TeacherAddressCoordinates {
    lat: JSON
    lng: JSON
  }

  type TeacherPerformanceReviews {
    id: JSON
    review: JSON
    createdAt: JSON
  }

  type NonTeachingStaffAssignedEquipment {
    id: ID
    name: String
    serialNumber: String
    assignedDate: JSON
  }

  type NonTeachingStaffLicense {
    number: JSON
    type: JSON
    expiryDate: JSON
  }

  type StudentHealthInfo {
    allergies: [String]
    bloodType: String
    genotype: String
    medicalConditions: [JSON]
    emergencyContact: String
  }

  type StudentTransportation {
    route: JSON
    driver: JSON
  }

  type TerminalReportAcademicProgress {
    subjectName: String
    cumulativeAverage: Float
    grade: String
    performance: String
    trend: String
    teacherComment: JSON
    classComparison: MidTermReportAcademicProgressClassComparison
    comparedToPreviousTerm: MidTermReportAcademicProgressComparedToPreviousTerm
    subject: RecordRef
  }

  type TerminalReportStats {
    classAverage: Float
    highestScoreInClass: Float
    lowestScoreInClass: Float
    passRate: Float
    subjectsAboveClassAverage: Float
    subjectsBelowClassAverage: Float
    overallTrend: String
  }

  type WeeklyReportAcademicProgress {
    subject: NamedRef
    subjectName: String
    averageGrade: Float
    performance: String
    autoGeneratedComment: String
    manualComment: String
    homework: ReportHomework
    assessments: [ReportAssessment]
    id: ID
  }

  type WeeklyReportBehavioralNotes {
    attendance: WeeklyReportBehavioralNotesAttendance
    behavioralPoints: Float
    conduct: String
    notes: String
  }

  type WeeklyReportBehavioralNotesAttendance {
    daysPresent: Float
    daysAbsent: Float
    daysExcused: Float
    tardiness: Float
    totalSchoolDays: Float
  }

  type RefreshPayload {
    token: String
    expiresIn: JSON
  }

  type StudentAttendanceStats {
    present: JSON
    absent: JSON
    late: JSON
    percentage: JSON
  }

  type StudentDocuments {
    birthCertificate: JSON
    transcript: JSON
    proofOfResidence: JSON
  }

  type StudentGradeTrends {
    termIndex: JSON
    average: JSON
  }

  type StudentRecentGrades {
    subject: JSON
    percentage: JSON
    name: JSON
  }

  type StudentSubjectGradeTrends {
    subject: JSON
    trends: [StudentGradeTrends]
  }

  type SchoolFeeTypes {
    id: JSON
    name: String
    isVisible: Boolean
    order: Float
  }

  type SchoolPolicies {
    id: JSON
    title: JSON
    description: JSON
    dateCreated: JSON
  }

  type GradeRecordModificationHistory {
    id: ID
    modifiedBy: String
    modifiedAt: String
    reason: String
    action: String
    previousPercentage: Float
    newPercentage: Float
  }

  type TeacherAvailabilityAvailability {
    day: JSON
    availablePeriods: JSON
    id: JSON
  }

  type TeacherAvailabilityFixedSchedules {
    class: RecordRef
    day: String
    event: String
    facility: NamedRef
    note: JSON
    period: Float
    subject: NamedRef
    type: String
    scheduledBy: JSON
    sourceTimetable: RecordRef
    timeEnd: String
    timeStart: String
    id: JSON
  }

  type SyncMutationResult {
    success: Boolean
    syncedIds: [String]
    conflicts: [SyncMutationResultConflicts]
    idMappings: [SyncMutationResultIdMappings]
  }

  type SyncMutationResultConflicts {
    id: ID
    kind: String
    reason: String
    serverVersion: JSON
    clientVersion: JSON
  }

  type SyncMutationResultIdMappings {
    tempId: ID
    realId: ID
  }

  "A record named by its id and the kind of record it is."
  type ModelRef {
    id: ID
    model: String
  }

  type VehicleMovementLocation {
    latitude: JSON
    longitude: Float
    description: String
  }

  type TeacherAvailabilityTemporarySchedules {
    timeStart: JSON
    timeEnd: JSON
    event: JSON
    note: JSON
    schedulingDate: JSON
    validUntil: JSON
    id: JSON
  }

  type ExamTypeQuestions {
    id: JSON
    subject: NamedRef
  }

  type ExamTypeStudentOverrides {
    extraTime: JSON
    attemptLimit: JSON
    allowAccess: JSON
    student: RecordRef
    id: JSON
  }

  type StudentExamSessionResponses {
    subjectId: JSON
    sectionId: JSON
    id: JSON
    answer: JSON
  }

  type StudentExamSessionLastTarget {
    subject: JSON
    section: JSON
    question: JSON
  }

  type ExamAccessCodeRedemptions {
    student: RecordRef
    redeemedAt: JSON
  }

  "An assessment a report counts."
  type ReportAssessment {
    id: JSON
    type: String
    score: JSON
    percentage: Float
    date: String
  }

  type LessonKeyPointKeyPoints {
    front: String
    back: String
    order: Float
  }

  type ClasseSections {
    id: ID
    section: String
  }

  type NamedRef {
    id: ID
    name: String
  }

  "Whether an action the server was asked for was done, and what it says about it."
  type ActionResult {
    success: Boolean
    message: String
  }

  "A step in the history of a record: what was done, when and by whom."
  type HistoryEntry {
    at: String
    action: String
    byName: String
    text: String
  }

  "A PDF the server made, as base64 text with the name to save it under."
  type PdfFile {
    base64: String!
    filename: String!
  }

  type RecordRef {
    id: ID
  }

  type PersonName {
    id: ID
    firstName: String
    lastName: String
  }

  type StudentName {
    id: ID
    firstName: String
    lastName: String
    studentId: ID
    image: JSON
  }

  type TimeWindow {
    day: String
    start: Float
    end: Float
  }

  type AmountLine {
    description: String
    amount: Float
  }

  input StaffSelfSignupInput {
    joinCode: String
    staffType: String
    firstName: String
    lastName: String
    email: String
    password: String
    roleCategory: String
    role: String
  }

  input NonTeachingStaffQueryInput {
    school: String
    status: String
    limit: PageSize
  }

  input NotificationQueryInput {
    limit: PageSize
    sortBy: String
    sortOrder: String
    cursor: String
    isRead: Boolean
  }

  input PushSubscriptionInput {
    keys: JSON
    endpoint: String
  }

  input InfoUpdate {
    id: ID
    name: String
  }

  input SendNotificationInput {
    recipientId: ID
    recipientModel: String
    title: String
    message: String
    type: String
  }

  input SyncInput {
    storeName: String
    since: String
    cursor: String
    limit: PageSize
    auth: JSON
    filters: JSON
  }

  input SyncMutationInput {
    storeName: String
    changes: [JSON]
    auth: JSON
  }

  extend type Query {
    schoolByJoinCode(joinCode: String): School
    mySchoolJoinCode: String
    getTeachingStaff(input: TeacherQueryInput): TeacherPage
    getNonTeachingStaff(input: NonTeachingStaffQueryInput): NonTeachingStaffPage
    myStaffPermissions: [String]
    notifications(input: NotificationQueryInput): NotificationPage
    unreadNotificationCount: Int
    schoolPeople(search: String, kind: String): [SchoolPerson!]!
    mySignature: String
  }

  extend type Mutation {
    login(email: String, password: String): AdminAuthPayload
    teacherLogin(email: String, password: String): TeacherAuthPayload
    staffLogin(email: String, password: String): StaffAuthPayload
    refreshToken: RefreshPayload
    teacherRefreshToken: RefreshPayload
    staffRefreshToken: RefreshPayload
    signup(email: String, password: String): AdminAuthPayload
    verifySignupEmail(id: ID, code: String): School
    resendSignupCode(id: ID): ActionResult
    infoUpdate(input: InfoUpdate): School
    newSchoolJoinCode: String
    staffSelfSignup(input: StaffSelfSignupInput): ActionResult
    approveStaff(id: ID): StaffDecision
    disapproveStaff(id: ID, reason: String): StaffDecision
    markNotificationRead(id: ID): Notification
    markAllNotificationsRead: Boolean
    addPushSubscription(sub: PushSubscriptionInput): ActionResult
    sendNotification(input: SendNotificationInput): Notification
    setMySignature(url: String): Boolean
  }

  extend type Subscription {
    notificationCreated(recipientId: ID): Notification
    storesChanged(school: ID): StoresChanged
  }
`;
