// The questions domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const questionsTypeDefs = /* GraphQL */ `
  type PaperQuality {
    paperId: ID
    label: String
    status: String
    blocking: Float
    warnings: Float
    advice: Float
    candidates: Float
    hasScheme: Boolean
    note: String
    overrideNote: String
    findings: [AssessmentFinding]
    items: [PaperQualityItems]
    topics: [PaperQualityTopics]
  }

  type PaperQualityItems {
    questionId: ID
    number: Float
    type: String
    text: String
    points: Float
    answered: Float
    facility: Float
    discrimination: Float
    options: [PaperQualityItemsOptions]
  }

  type PaperQualityItemsOptions {
    text: String
    count: Int
    isKey: Boolean
  }

  type PaperQualityTopics {
    topicId: JSON
    title: JSON
    planned: JSON
    marks: JSON
    questions: JSON
  }

  type ExamQualitySummary {
    paperId: ID
    label: String
    status: String
    blocking: Float
    warnings: Float
    advice: Float
  }

  type ResultsQuality {
    classSectionId: ID
    termId: ID
    students: Float
    blocking: Float
    warnings: Float
    advice: Float
    note: JSON
    overrideNote: JSON
    subjects: [ResultsQualitySubjects]
    findings: [AssessmentFinding]
  }

  type ResultsQualitySubjects {
    subjectId: ID
    name: String
    average: Float
    students: Float
  }

  type AssessmentFinding {
    key: String
    code: String
    severity: String
    title: String
    detail: String
    questionId: ID
    studentId: ID
    subjectId: ID
    checked: Boolean
    checkedByName: String
    checkedAt: String
    checkNote: String
  }

  type AssessmentQualityAccess {
    enabled: Boolean
    isLead: Boolean
  }

  type GeneratedQuestions {
    sections: [GeneratedQuestionsSections]
  }

  type GeneratedQuestionsSections {
    id: ID
    instructions: String
    name: String
    passage: String
    type: String
    questions: [GeneratedQuestionsSectionsQuestions]
  }

  type GeneratedQuestionsSectionsQuestions {
    answer: String
    difficulty: String
    explanation: String
    id: ID
    image: String
    options: [String]
    points: Float
    question: String
    questionType: String
    rubric: JSON
    section: String
    topic: String
    video: String
  }

  type SchemeTopicsForQuestions {
    approved: Boolean
    schemeId: ID
    currentWeek: Float
    weeks: [SchemeWeek!]!
  }

  type SchemeWeek {
    id: ID!
    weekNumber: Float
    objective: String
    done: Boolean!
    doneBy: [String!]!
    markedByMe: Boolean!
    topics: [SchemeWeekTopics!]!
  }

  type SchemeWeekTopics {
    title: String
    strand: String
    objective: String
  }

  extend type Question {
    comments: [QuestionComments]
    sections: [QuestionSections]
    grades: [QuestionGrades]
    class: Float
  }

  type QuestionGrades {
    id: ID
    attempts: Float
    percentage: Float
    totalPoints: Float
    totalQuestions: Float
    student: StudentName
    submittedAnswers: [GradeRecordSubmittedAnswers]
  }

  type EnhancedQuestion {
    question: String
    topic: String
    difficulty: String
    rubric: JSON
    answer: String
    explanation: String
  }

  input GenerateQuestionInput {
    subject: String
    classLevel: String
    topics: [String]
    questionType: String
    noOfQuestions: Float
    noOfMCQs: Float
    noOfEssayQuestions: Float
    paper: String
    structureTopics: [JSON]
    compositionTopics: [JSON]
    speechworkTopics: [JSON]
    literatureTopics: [JSON]
    comprehensionTopic: String
    summaryTopic: String
    summarySentenceCount: JSON
    noOfAntonymQs: JSON
    noOfSynonymQs: JSON
    noOfFillGapQs: JSON
    noOfInterpretationQs: JSON
    noOfSentenceCompletionQs: JSON
    clozeTestLength: JSON
    noOfVowelQs: JSON
    noOfConsonantQs: JSON
    noOfRhymeQs: JSON
    noOfStressQs: JSON
    noOfStressPatternQs: JSON
    noOfEmphaticStressQs: JSON
    noOfPhoneticSymbolQs: JSON
    includeComprehension: Boolean
    includeSummary: Boolean
    topicDetails: [JSON]
    forSection: Boolean
  }

  input ReviewQuestionInput {
    id: ID
    status: String
    comment: String
    overrideReason: String
  }

  input ResolveQuestionFlagInput {
    subQuestionId: ID
    flagId: ID
    resolutionNote: String
  }

  input CreateQuestionInput {
    class: Float
    subject: String
    status: String
    sections: [JSON]
    paper: String
    exam: String
    totalPoints: Float
    totalQuestions: Float
    examType: String
    instructions: String
    school: String
    teacher: String
  }

  input UpdateQuestionInput {
    class: Float
    exam: String
    examType: String
    paper: String
    instructions: String
    status: String
    subject: String
    totalPoints: Float
    totalQuestions: Float
    school: String
    sections: [JSON]
    id: ID
    teacher: String
  }

  input EnhanceQuestionInput {
    question: String
    questionType: String
    mode: String
    options: [String]
    answer: String
    topic: String
    difficulty: String
  }

  input ChangeQuestionStatusInput {
    id: ID
    status: String
    overrideReason: String
    reason: String
  }

  extend type Query {
    paperQuality(questionSet: ID): PaperQuality
    examQuality(exam: ID, subject: ID): [ExamQualitySummary]
    resultsQuality(term: ID, classSection: ID): ResultsQuality
    myAssessmentQualityAccess: AssessmentQualityAccess
    schemeTopicsForQuestions(subject: ID, classGrade: Int, term: ID): SchemeTopicsForQuestions
    question(id: ID): Question
  }

  extend type Mutation {
    markAssessmentFindingChecked(key: String, checked: Boolean, note: String): AssessmentFinding
    enhanceQuestion(input: EnhanceQuestionInput): EnhancedQuestion
    generateQuestion(input: GenerateQuestionInput): GeneratedQuestions
    markSchemeWeekDone(week: ID, done: Boolean): SchemeWeek
    reviewQuestion(input: ReviewQuestionInput): Question
    resolveQuestionFlag(input: ResolveQuestionFlagInput): ActionResult
    createQuestion(input: CreateQuestionInput): Question
    modifyQuestion(input: UpdateQuestionInput): Question
    changeQuestionStatus(input: ChangeQuestionStatusInput): Question
    questionDelete(id: ID): DeleteResult
  }
`;
