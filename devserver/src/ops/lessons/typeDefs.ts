import { enumTypeDef } from '../../graphql/enumType.js';
import { OBSERVATION_STATUSES } from './lessonObservations.js';
import { QUALITY_ACTION_STATUSES, QUALITY_SOURCE_KINDS } from './qualityActions.js';
import { QUESTION_SOURCE_KINDS } from './topicEvidence.js';
// The lessons domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const lessonsTypeDefs = /* GraphQL */ `
  type LessonCoverOption {
    id: ID!
    name: String!
    teachesSubject: Boolean!
    lessonsToday: Float!
    coversThisWeek: Float!
    reasons: [String!]!
    overLimit: Boolean!
    limitReasons: [String!]!
  }

  type PeriodAttendanceCover {
    teacherId: ID
    teacherName: String
  }

  type CoverPlan {
    id: ID!
    date: String!
    weekday: String!
    teacherId: ID!
    teacherName: String
    reason: String!
    status: String!
    acceptedAt: String
    acceptedByName: String
    lessons: [CoverPlanLessons!]!
    history: [HistoryEntry!]!
  }

  type CoverPlanLessons {
    key: String!
    className: String
    period: Float
    subjectName: String
    timeStart: String
    timeEnd: String
    proposedId: ID
    proposedName: String
    chosenId: ID
    chosenName: String
    note: String
    status: String!
    options: [LessonCoverOption!]!
  }

  type CoverRules {
    maxCoversPerDay: Float!
    maxCoversPerWeek: Float!
    minFreePeriods: Float!
    allowOtherSubjects: Boolean!
    updatedByName: String
  }

  type CurriculumTopicPage {
    total: Int
    page: Int
    limit: Int
    hasMore: Boolean
    items: [CurriculumTopic!]!
  }

  type CurriculumTopic {
    id: ID
    title: String
    objective: String
    status: String
    source: String
    classGrade: Float
    classGradeName: String
    subject: NamedRef
    usageCount: Int
    approvedBy: String
    approvedAt: String
    createdAt: String
    updatedAt: String
    school: NamedRef
    contributedBy: PersonName
  }

  type LearningContentPage {
    items: [LearningContent!]!
    nextCursor: String
    hasMore: Boolean!
  }

  type LearningSubject {
    key: String!
    label: String!
  }

  type LearningContent {
    id: ID!
    type: String
    title: String
    author: String
    body: String
    category: String
    mediaUrl: String
    bookAssetUrl: String
    duration: String
    pages: Int
    tags: [String]
    gradeFrom: Float
    gradeTo: Float
    readingLevel: String
    ageRangeMin: JSON
    ageRangeMax: JSON
    classLevels: JSON
    isPublished: Boolean
    reviewStatus: String
    reviewNote: String
    submittedAt: String
    viewCount: Int
    likeCount: Int
    averageRating: Float
    authorName: String
    isMine: Boolean
    createdAt: String
    itemCount: Int
    items: [LearningContentItems!]
  }

  type LearningContentItems {
    id: ID!
    type: String
    title: String
    isPublished: Boolean!
  }

  extend type LessonNote {
    attachment: LessonNoteAttachment
    flags: [LessonNoteFlags]
    reviewStatus: String
    reviewNote: String
    submittedAt: String
    reviewedAt: String
  }

  extend type SchemeOfWorkWeek {
    topics: [SchemeOfWorkWeekTopics]
    topic: CurriculumTopic
    lockedBy: PersonName
    lastEditedBy: PersonName
    conflictVersions: [SchemeOfWorkWeekConflictVersions]
  }

  type ImportLessonNotesResult {
    skipped: Float
    assignmentsCreated: Float
    assignmentsSkipped: Float
    assignmentNote: String
    saved: [LessonNote!]
  }

  type SchemeFillStatus {
    schemeId: ID
    status: String
    editable: Boolean!
    note: String
    totalWeeks: Float!
    weeks: [SchemeFillWeek!]!
  }

  "A week of a scheme of work and what it lacks before it can be filled."
  type SchemeFillWeek {
    weekNumber: Float!
    topicTitle: String
    objective: String
    needsTopic: Boolean!
    needsObjective: Boolean!
    editable: Boolean!
  }

  type FillSchemeWeeksResult {
    filled: [Float]
    skipped: [FillSchemeWeeksResultSkipped]
    status: SchemeFillStatus
  }

  type FillSchemeWeeksResultSkipped {
    weekNumber: Float
    reason: String
  }

  type LessonNoteFile {
    base64: String!
    filename: String
    mimeType: String
  }

  type LessonNotePage {
    total: Int
    page: Int
    limit: Int
    hasMore: Boolean
    items: [LessonNote!]
  }

  type GeneratedKeyPoints {
    keyPoints: [GeneratedKeyPointsKeyPoints]
  }

  type GeneratedKeyPointsKeyPoints {
    front: String
    back: String
  }

  type GeneratedSummary {
    content: String
  }

  type SelfQuizAttempt {
    id: ID
    weekNumber: Float
    source: String
    status: String
    score: Float
    totalQuestions: Float
    completedAt: String
    createdAt: String
    student: StudentName
    questions: [SelfQuizAttemptQuestions]
  }

  type SelfQuizAttemptQuestions {
    question: String
    questionType: String
    options: [JSON]
    correctAnswer: String
    studentAnswer: String
    isCorrect: Boolean
  }

  type SchemeOfWork {
    id: ID!
    classGrade: Float!
    classGradeName: String
    displayName: String!
    totalWeeks: Float!
    completedWeeks: Float!
    status: String!
    openConflictCount: Int!
    allSignedOff: Boolean!
    publishedToCalendar: Boolean
    policy: SchemeOfWorkPolicy
    approvedBy: String
    approvedAt: String
    createdAt: String
    updatedAt: String
    school: NamedRef
    subject: NamedRef
    term: NamedRef
    coAuthors: [SchemeOfWorkCoAuthors!]!
    revisionNotes: [SchemeOfWorkRevisionNotes!]!
  }

  type SchemeOfWorkPolicy {
    sharedAssignments: Boolean
    sharedLessonNotes: Boolean
  }

  type SchemeOfWorkCoAuthors {
    id: ID!
    signedOff: Boolean!
    signedOffAt: String
    teacher: PersonName
  }

  type SchemeOfWorkRevisionNotes {
    id: ID!
    week: Float!
    comment: String!
    requestedBy: String
    requestedAt: String
    resolved: Boolean!
  }

  type SchemeOfWorkPage {
    total: Int
    page: Int
    limit: Int
    hasMore: Boolean
    items: [SchemeOfWork!]!
  }

  type SchemeOfWorkWeekTopics {
    strand: String
    topic: CurriculumTopic
  }

  type SchemeOfWorkWeekConflictVersions {
    objective: String
    activities: String
    resources: [String]
    status: String
    editedAt: String
    baseVersion: Float
    topic: CurriculumTopic
    topics: [SchemeOfWorkWeekTopics]
    editedBy: PersonName
  }

  type SchemeOfWorkWeekPage {
    total: Int
    page: Int
    limit: Int
    hasMore: Boolean
    items: [SchemeOfWorkWeek!]
  }

  type ApproveSchemesOfWorkResult {
    approved: [ApproveSchemesOfWorkResultApproved!]!
    failed: [ApproveSchemesOfWorkResultFailed!]!
  }

  type ApproveSchemesOfWorkResultApproved {
    id: ID!
    status: String
    displayName: String
  }

  type ApproveSchemesOfWorkResultFailed {
    id: ID!
    reason: String!
  }

  type TeachingQualityAccess {
    isLead: Boolean!
    isTeacher: Boolean!
    canOpen: Boolean!
  }

  type TeachingQualityPerson {
    id: ID!
    name: String!
    isTeacher: Boolean!
  }

  type QualityAction {
    id: ID
    title: String
    detail: String
    ownerId: ID
    ownerName: String
    createdByName: String
    reviewDate: String
    status: String
    overdue: Boolean
    outcome: String
    closedAt: String
    closedByName: String
    sourceKind: String
    sourceId: ID
    contextLabel: String
    classSectionId: ID
    subjectId: ID
    topicId: ID
    mine: Boolean
    canEdit: Boolean
    canClose: Boolean
    canReopen: Boolean
    createdAt: String
  }

  type ObservationRubric {
    name: String
    levels: [String]
    criteria: [ObservationRubricCriteria]
    custom: Boolean
  }

  type ObservationRubricCriteria {
    key: String
    label: String
    description: String
  }

  type LessonObservation {
    id: ID!
    teacherId: ID!
    teacherName: String!
    observerName: String!
    classSectionId: ID
    classLabel: String!
    subjectId: ID
    subjectName: String!
    date: String
    topicText: String
    rubricName: String
    levels: [String!]!
    ratings: [LessonObservationRatings!]!
    strengths: String
    toDevelop: String
    summary: String
    status: LessonObservationStatus!
    sharedAt: String
    teacherReply: String
    teacherRepliedAt: String
    aboutMe: Boolean!
    canEdit: Boolean!
    canShare: Boolean!
    canDelete: Boolean!
    canReply: Boolean!
    notes: [String!]!
  }

  type LessonObservationRatings {
    key: String!
    label: String!
    description: String!
    level: Float
    levelLabel: String
    note: String!
  }

  type TeachingCoverage {
    termId: ID
    termName: String
    terms: [TeachingCoverageTerms]
    rows: [TeachingCoverageRows]
    dataNotes: [String]
  }

  type TeachingCoverageTerms {
    id: ID
    name: String
    current: Boolean
    sessionId: ID
    sessionLabel: String
  }

  type TeachingCoverageRows {
    id: ID
    classSectionId: ID
    classLabel: String
    subjectId: ID
    subjectName: String
    teacherNames: [String]
    schemeId: ID
    schemeStatus: String
    plannedWeeks: Float
    currentWeek: Float
    dueWeeks: Float
    taught: Float
    partly: Float
    notTaught: Float
    notMarked: Float
    lessonNotes: Float
    termLessonNote: Boolean
    reading: String
  }

  type TeachingWeeks {
    termName: String
    classLabel: String
    subjectName: String
    schemeId: ID
    schemeStatus: String
    currentWeek: Float
    canMark: Boolean
    weeks: [TeachingWeek!]!
  }

  type TeachingWeek {
    id: ID
    weekNumber: Float
    topics: [TeachingWeekTopics]
    objective: String
    planned: Boolean
    due: Boolean
    hasLessonNote: Boolean
    lessonNote: String
    mark: TeachingWeekMark
  }

  type TeachingWeekTopics {
    id: ID
    title: String
    strand: String
  }

  type TeachingWeekMark {
    status: String
    taughtOn: String
    note: String
    markedByName: String
    markedAt: String
  }

  type TopicEvidenceResult {
    termName: String
    classLabel: String
    subjectName: String
    students: Float
    schemeStatus: String
    topics: [TopicEvidenceTopic]
    unlinkedQuestions: Float
    pendingReview: Float
    howWorkedOut: String
    dataNotes: [String]
  }

  "A topic with the evidence that it was taught and learnt."
  type TopicEvidenceTopic {
    topicId: ID
    title: String
    weeks: [Float]
    due: Boolean
    taught: String
    taughtOn: String
    hasLessonNote: Boolean
    questions: Float
    marks: Float
    studentsAssessed: Float
    classPercent: Float
    studentsBelow: Float
    thin: Boolean
    signal: String
    signalLabel: String
    signalText: String
    reading: String
  }

  type TopicEvidenceDetail {
    topic: TopicEvidenceTopic
    questions: [TopicEvidenceDetailQuestions]
    students: [TopicEvidenceDetailStudents]
    notAssessed: [String]
    dataNotes: [String]
  }

  type TopicEvidenceDetailQuestions {
    sourceKind: String
    sourceId: ID
    sourceLabel: String
    questionId: ID
    text: String
    type: String
    points: Float
    answered: Float
    percent: Float
    linkedHow: String
  }

  type TopicEvidenceDetailStudents {
    id: ID
    name: String
    scored: Float
    possible: Float
    percent: Float
    belowHalf: Boolean
  }

  type QuestionsWithoutTopic {
    topics: [CurriculumTopic]
    questions: [QuestionsWithoutTopicQuestions]
  }

  type QuestionsWithoutTopicQuestions {
    sourceKind: QuestionSourceKind!
    sourceId: ID
    sourceLabel: String
    questionId: ID
    text: String
    type: String
    topicText: String
  }

  type AiWritingAssistPayload {
    result: String
  }

  extend type TeachingAid {
    uploadedBy: RecordRef
  }

  extend type LessonKeyPoint {
    keyPoints: [LessonKeyPointKeyPoints]
  }

  input CoverPlanChoiceInput {
    key: String
    noCover: Boolean
    note: String
    teacher: String
  }

  input CoverRulesInput {
    maxCoversPerDay: Float
    maxCoversPerWeek: Float
    minFreePeriods: Float
    allowOtherSubjects: Boolean
  }

  input CurriculumTopicQueryInput {
    subject: String
    classGrade: Float
    search: String
    limit: PageSize
    status: String
    school: String
    page: Int
  }

  input CreateCurriculumTopicInput {
    school: String
    subject: String
    classGrade: Float
    title: String
    objective: String
  }

  input UpdateCurriculumTopicInput {
    id: ID
    title: String
    objective: String
    classGrade: Float
    subject: String
  }

  input BulkImportCurriculumTopicsInput {
    subject: String
    classGrade: Float
    topics: [JSON]
    school: String
  }

  input ImportNationalCurriculumTopicsInput {
    subject: String
    classGrade: Float
    classLabel: String
    subjectName: String
    school: String
  }

  "Which of the learning content a list holds."
  enum LearningContentListFilter {
    ALL
    PENDING_REVIEW
    MINE
    MODULE_ITEMS
  }

  input LearningContentInput {
    type: String
    title: String
    body: String
    tags: [String]
    gradeFrom: Float
    gradeTo: Float
    pages: Float
    readingLevel: String
    items: [String]
    classLevels: JSON
    author: String
    category: String
    mediaUrl: String
    bookAssetUrl: String
    duration: String
    ageRangeMin: Float
    ageRangeMax: Float
  }

  input CreateLessonNoteInput {
    classSection: String
    subject: String
    term: String
    weekNumber: Float
    content: String
    school: String
    schemeOfWorkWeek: String
  }

  input UpdateLessonNoteInput {
    id: ID
    content: JSON
  }

  input ImportLessonNotesInput {
    classSections: [String]
    subject: String
    term: String
    attachment: JSON
    weeks: [JSON]
    termContent: String
    overwrite: Boolean
  }

  input FillSchemeWeeksInput {
    subject: String
    classGrade: Float
    term: String
    weeks: [JSON]
  }

  input LessonNoteQueryInput {
    hasOpenFlag: Boolean
    limit: PageSize
    reviewStatus: String
    weekNumber: Float
    classSection: String
    search: String
    sortBy: String
    sortOrder: String
    teacher: String
    subject: String
    term: String
    page: Int
  }

  input FlagLessonNoteInput {
    id: ID
    comment: String
    flaggedById: ID
    flaggedByModel: String
  }

  input GenerateLessonKeyPointsInput {
    content: String
    subject: String
    classLevel: Float
  }

  input SaveLessonKeyPointsInput {
    classSection: String
    subject: String
    term: String
    weekNumber: Float
    keyPoints: [JSON]
    schemeOfWorkWeek: JSON
    source: String
  }

  input GenerateLessonSummaryInput {
    content: String
    subject: String
    classLevel: Float
  }

  input SaveLessonSummaryInput {
    classSection: String
    subject: String
    term: String
    weekNumber: Float
    schemeOfWorkWeek: JSON
    content: String
    source: String
  }

  input GetOrCreateSchemeOfWorkInput {
    subject: String
    classGrade: Float
    term: String
  }

  input SchemeOfWorkQueryInput {
    school: String
    limit: PageSize
    status: String
    subject: String
    term: String
    classGrade: Float
    page: Int
  }

  input UpdateSchemeOfWorkWeekInput {
    id: ID
    topic: String
    topics: [JSON]
    objective: String
    resources: [String]
    status: String
    baseVersion: Float
    activities: String
  }

  input SchemeOfWorkWeekQueryInput {
    schemeOfWork: String
    limit: PageSize
    syncStatus: String
    school: String
    page: Int
  }

  input RequestSchemeOfWorkRevisionInput {
    id: ID
    week: Float
    comment: String
  }

  input ResolveSchemeOfWorkWeekConflictInput {
    id: ID
    choice: String
    fieldChoices: JSON
    resolvedById: ID
    resolvedByModel: String
  }

  input ApplySchemeOfWorkImportInput {
    schemeOfWorkId: ID
    weeks: JSON
  }

  ${enumTypeDef(
    'QualityActionStatus',
    QUALITY_ACTION_STATUSES,
    'Where a teaching-quality follow-up stands.',
  )}

  ${enumTypeDef(
    'QualitySourceKind',
    QUALITY_SOURCE_KINDS,
    'What a teaching-quality follow-up came from.',
  )}

  input QualityActionInput {
    id: ID
    title: String
    reviewDate: String
    ownerId: ID
    detail: String
    sourceKind: String
    classSectionId: ID
    subjectId: ID
    topicId: ID
    sourceId: ID
    contextLabel: String
  }

  input ObservationRubricInput {
    name: String
    levels: [String]
    criteria: [JSON]
  }

  ${enumTypeDef(
    'LessonObservationStatus',
    OBSERVATION_STATUSES,
    'Whether a lesson observation is a draft or shared with the teacher.',
  )}

  input LessonObservationInput {
    teacherId: ID
    subjectId: ID
    date: String
    topicText: String
    strengths: String
    ratings: [JSON]
    id: ID
    classSectionId: JSON
    toDevelop: String
    summary: String
  }

  input MarkWeekTaughtInput {
    schemeOfWorkWeekId: ID
    classSectionId: ID
    note: String
    status: String
    taughtOn: String
  }

  ${enumTypeDef(
    'QuestionSourceKind',
    QUESTION_SOURCE_KINDS,
    'The kind of record whose question is linked to a topic.',
  )}

  input AiWritingAssistInput {
    instruction: String
    text: String
  }

  extend type Query {
    coverRules: CoverRules!
    curriculumTopics(input: CurriculumTopicQueryInput): CurriculumTopicPage!
    myLearningContent(
      cursor: String
      limit: Int
      filter: LearningContentListFilter
      search: String
    ): LearningContentPage!
    learningSubjects: [LearningSubject!]!
    classSelfQuizAttempts(
      classSection: ID
      subject: ID
      term: ID
      weekNumber: Int
    ): [SelfQuizAttempt!]!
    lessonCoverOptions(periodAttendance: ID): [LessonCoverOption!]!
    coverPlan(id: ID): CoverPlan
    lessonNoteFile(id: ID): LessonNoteFile!
    lessonNotes(input: LessonNoteQueryInput): LessonNotePage
    observationRubric: ObservationRubric
    lessonObservations(teacherId: ID, status: LessonObservationStatus): [LessonObservation!]!
    myTeachingQualityAccess: TeachingQualityAccess!
    teachingQualityPeople: [TeachingQualityPerson!]!
    qualityActions(
      status: [QualityActionStatus!]
      mine: Boolean
      sourceKind: QualitySourceKind
      sourceId: ID
    ): [QualityAction]
    schemeWeeksToFill(subject: ID, classGrade: Int, term: ID): SchemeFillStatus!
    schemeOfWork(id: ID): SchemeOfWork!
    teacherSchemeOfWorks(input: SchemeOfWorkQueryInput): SchemeOfWorkPage!
    schemeOfWorks(input: SchemeOfWorkQueryInput): SchemeOfWorkPage
    schemeOfWorkWeeks(input: SchemeOfWorkWeekQueryInput): SchemeOfWorkWeekPage
    teachingCoverage(termId: ID): TeachingCoverage
    teachingWeeks(termId: ID, classSectionId: ID, subjectId: ID): TeachingWeeks!
    topicEvidence(termId: ID, classSectionId: ID, subjectId: ID): TopicEvidenceResult
    topicEvidenceDetail(
      termId: ID
      classSectionId: ID
      subjectId: ID
      topicId: ID
    ): TopicEvidenceDetail
    questionsWithoutTopic(termId: ID, classSectionId: ID, subjectId: ID): QuestionsWithoutTopic
  }

  extend type Mutation {
    updateCoverRules(input: CoverRulesInput): CoverRules!
    createCurriculumTopic(input: CreateCurriculumTopicInput): CurriculumTopic!
    approveCurriculumTopic(id: ID, approverId: ID, approverModel: String): CurriculumTopic!
    rejectCurriculumTopic(id: ID): CurriculumTopic!
    updateCurriculumTopic(input: UpdateCurriculumTopicInput): CurriculumTopic!
    bulkImportCurriculumTopics(input: BulkImportCurriculumTopicsInput): [CurriculumTopic!]!
    importNationalCurriculumTopics(input: ImportNationalCurriculumTopicsInput): [CurriculumTopic!]!
    createLearningContent(input: LearningContentInput): LearningContent
    updateLearningContent(id: ID, input: LearningContentInput): LearningContent
    deleteLearningContent(id: ID): DeleteResult
    setLearningContentPublished(id: ID, isPublished: Boolean): LearningContent
    submitLearningContent(id: ID): LearningContent
    rejectLearningContent(id: ID, note: String): LearningContent
    saveLessonKeyPoints(input: SaveLessonKeyPointsInput): LessonKeyPoint
    saveLessonSummary(input: SaveLessonSummaryInput): LessonSummary
    deleteLessonKeyPoints(id: ID): DeleteResult
    deleteLessonSummary(id: ID): DeleteResult
    generateLessonKeyPoints(input: GenerateLessonKeyPointsInput): GeneratedKeyPoints
    generateLessonSummary(input: GenerateLessonSummaryInput): GeneratedSummary
    assignLessonCover(periodAttendance: ID, teacher: ID, note: String): PeriodAttendance
    proposeCoverPlan(teacher: ID, date: String): CoverPlan
    saveCoverPlan(id: ID, lessons: [CoverPlanChoiceInput!]): CoverPlan
    acceptCoverPlan(id: ID, lessons: [CoverPlanChoiceInput!]): CoverPlan
    cancelCoverPlan(id: ID): CoverPlan
    createLessonNote(input: CreateLessonNoteInput): LessonNote
    updateLessonNote(input: UpdateLessonNoteInput): LessonNote
    deleteLessonNote(id: ID): DeleteResult
    resolveLessonNoteFlag(id: ID, flagId: ID): LessonNote
    importLessonNotes(input: ImportLessonNotesInput): ImportLessonNotesResult
    flagLessonNote(input: FlagLessonNoteInput): LessonNote
    approveLessonNotes(ids: [ID!]): [LessonNote!]
    returnLessonNote(id: ID, note: String): LessonNote
    saveObservationRubric(input: ObservationRubricInput): ObservationRubric
    resetObservationRubric: ObservationRubric
    saveLessonObservation(input: LessonObservationInput): LessonObservation!
    shareLessonObservation(id: ID): LessonObservation!
    deleteLessonObservation(id: ID): DeleteResult
    replyToLessonObservation(id: ID, text: String): LessonObservation!
    saveQualityAction(input: QualityActionInput): QualityAction
    closeQualityAction(id: ID, status: QualityActionStatus, outcome: String): QualityAction
    reopenQualityAction(id: ID): QualityAction
    fillSchemeWeeks(input: FillSchemeWeeksInput): FillSchemeWeeksResult
    getOrCreateSchemeOfWork(input: GetOrCreateSchemeOfWorkInput): SchemeOfWork!
    signOffSchemeOfWork(id: ID, teacherId: ID): SchemeOfWork!
    approveSchemeOfWork(id: ID): SchemeOfWork!
    approveSchemesOfWork(ids: [ID!]): ApproveSchemesOfWorkResult!
    requestSchemeOfWorkRevision(input: RequestSchemeOfWorkRevisionInput): SchemeOfWork!
    applyNationalCurriculumTemplate(schemeOfWorkId: ID): [SchemeOfWorkWeek!]
    applySchemeOfWorkImport(input: ApplySchemeOfWorkImportInput): [SchemeOfWorkWeek!]
    updateSchemeOfWorkWeek(input: UpdateSchemeOfWorkWeekInput): SchemeOfWorkWeek
    acquireWeekLock(id: ID): SchemeOfWorkWeek
    releaseWeekLock(id: ID): SchemeOfWorkWeek
    resolveSchemeOfWorkWeekConflict(input: ResolveSchemeOfWorkWeekConflictInput): SchemeOfWorkWeek
    markWeekTaught(input: MarkWeekTaughtInput): TeachingWeek
    linkQuestionTopic(
      sourceKind: QuestionSourceKind
      sourceId: ID
      questionId: ID
      topicId: ID
    ): ActionResult
    aiWritingAssist(input: AiWritingAssistInput): AiWritingAssistPayload
  }

  extend type Subscription {
    schemeOfWorkUpdated(schemeOfWorkId: ID): SchemeOfWork
    schemeOfWorkWeekUpdated(schemeOfWorkId: ID): SchemeOfWorkWeek
  }
`;
