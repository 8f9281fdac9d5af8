import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CloseQualityActionAnswer,
  CloseQualityActionVariables,
  DeleteLessonObservationAnswer,
  DeleteLessonObservationVariables,
  LessonObservationsAnswer,
  LessonObservationsVariables,
  LinkQuestionTopicAnswer,
  LinkQuestionTopicVariables,
  MarkWeekTaughtAnswer,
  MarkWeekTaughtVariables,
  MyTeachingQualityAccessAnswer,
  MyTeachingQualityAccessVariables,
  ObservationRubricAnswer,
  ObservationRubricVariables,
  QualityActionsAnswer,
  QualityActionsVariables,
  QuestionsWithoutTopicAnswer,
  QuestionsWithoutTopicVariables,
  ReopenQualityActionAnswer,
  ReopenQualityActionVariables,
  ReplyToLessonObservationAnswer,
  ReplyToLessonObservationVariables,
  ResetObservationRubricAnswer,
  ResetObservationRubricVariables,
  SaveLessonObservationAnswer,
  SaveLessonObservationVariables,
  SaveObservationRubricAnswer,
  SaveObservationRubricVariables,
  SaveQualityActionAnswer,
  SaveQualityActionVariables,
  ShareLessonObservationAnswer,
  ShareLessonObservationVariables,
  TeachingCoverageAnswer,
  TeachingCoverageVariables,
  TeachingQualityPeopleAnswer,
  TeachingQualityPeopleVariables,
  TeachingWeeksAnswer,
  TeachingWeeksVariables,
  TopicEvidenceAnswer,
  TopicEvidenceVariables,
  TopicEvidenceDetailAnswer,
  TopicEvidenceDetailVariables,
} from '@/sync/answers.generated';

// The teaching quality tracker: who may open it, its people, and its follow-ups.

const QUALITY_ACTION_FIELDS = `
  id title detail ownerId ownerName createdByName reviewDate status overdue outcome closedAt
  closedByName sourceKind sourceId contextLabel classSectionId subjectId topicId mine canEdit
  canClose canReopen createdAt
`;

export const MY_TEACHING_QUALITY_ACCESS = parseWhenUsed<
  MyTeachingQualityAccessAnswer,
  MyTeachingQualityAccessVariables
>(`
  query MyTeachingQualityAccess { myTeachingQualityAccess { isLead isTeacher canOpen } }
`);

export const TEACHING_QUALITY_PEOPLE = parseWhenUsed<
  TeachingQualityPeopleAnswer,
  TeachingQualityPeopleVariables
>(`
  query TeachingQualityPeople { teachingQualityPeople { id name isTeacher } }
`);

export const QUALITY_ACTIONS = parseWhenUsed<QualityActionsAnswer, QualityActionsVariables>(`
  query QualityActions($status: [QualityActionStatus!], $mine: Boolean, $sourceKind: QualitySourceKind, $sourceId: ID) {
    qualityActions(status: $status, mine: $mine, sourceKind: $sourceKind, sourceId: $sourceId) {
      ${QUALITY_ACTION_FIELDS}
    }
  }
`);

export const SAVE_QUALITY_ACTION = parseWhenUsed<
  SaveQualityActionAnswer,
  SaveQualityActionVariables
>(`
  mutation SaveQualityAction($input: QualityActionInput!) {
    saveQualityAction(input: $input) { ${QUALITY_ACTION_FIELDS} }
  }
`);

export const CLOSE_QUALITY_ACTION = parseWhenUsed<
  CloseQualityActionAnswer,
  CloseQualityActionVariables
>(`
  mutation CloseQualityAction($id: ID!, $status: QualityActionStatus!, $outcome: String) {
    closeQualityAction(id: $id, status: $status, outcome: $outcome) { ${QUALITY_ACTION_FIELDS} }
  }
`);

export const REOPEN_QUALITY_ACTION = parseWhenUsed<
  ReopenQualityActionAnswer,
  ReopenQualityActionVariables
>(`
  mutation ReopenQualityAction($id: ID!) {
    reopenQualityAction(id: $id) { ${QUALITY_ACTION_FIELDS} }
  }
`);

const RUBRIC_FIELDS = 'name levels criteria { key label description } custom';

const OBSERVATION_FIELDS = `
  id teacherId teacherName observerName classSectionId classLabel subjectId subjectName date
  topicText rubricName levels ratings { key label description level levelLabel note }
  strengths toDevelop summary status sharedAt teacherReply teacherRepliedAt aboutMe canEdit
  canShare canDelete canReply notes
`;

export const OBSERVATION_RUBRIC = parseWhenUsed<
  ObservationRubricAnswer,
  ObservationRubricVariables
>(`
  query ObservationRubric { observationRubric { ${RUBRIC_FIELDS} } }
`);

export const SAVE_OBSERVATION_RUBRIC = parseWhenUsed<
  SaveObservationRubricAnswer,
  SaveObservationRubricVariables
>(`
  mutation SaveObservationRubric($input: ObservationRubricInput!) {
    saveObservationRubric(input: $input) { ${RUBRIC_FIELDS} }
  }
`);

export const RESET_OBSERVATION_RUBRIC = parseWhenUsed<
  ResetObservationRubricAnswer,
  ResetObservationRubricVariables
>(`
  mutation ResetObservationRubric { resetObservationRubric { ${RUBRIC_FIELDS} } }
`);

export const LESSON_OBSERVATIONS = parseWhenUsed<
  LessonObservationsAnswer,
  LessonObservationsVariables
>(`
  query LessonObservations($teacherId: ID, $status: LessonObservationStatus) {
    lessonObservations(teacherId: $teacherId, status: $status) { ${OBSERVATION_FIELDS} }
  }
`);

export const SAVE_LESSON_OBSERVATION = parseWhenUsed<
  SaveLessonObservationAnswer,
  SaveLessonObservationVariables
>(`
  mutation SaveLessonObservation($input: LessonObservationInput!) {
    saveLessonObservation(input: $input) { ${OBSERVATION_FIELDS} }
  }
`);

export const SHARE_LESSON_OBSERVATION = parseWhenUsed<
  ShareLessonObservationAnswer,
  ShareLessonObservationVariables
>(`
  mutation ShareLessonObservation($id: ID!) {
    shareLessonObservation(id: $id) { ${OBSERVATION_FIELDS} }
  }
`);

export const DELETE_LESSON_OBSERVATION = parseWhenUsed<
  DeleteLessonObservationAnswer,
  DeleteLessonObservationVariables
>(`
  mutation DeleteLessonObservation($id: ID!) { deleteLessonObservation(id: $id) { success message } }
`);

export const REPLY_TO_LESSON_OBSERVATION = parseWhenUsed<
  ReplyToLessonObservationAnswer,
  ReplyToLessonObservationVariables
>(`
  mutation ReplyToLessonObservation($id: ID!, $text: String!) {
    replyToLessonObservation(id: $id, text: $text) { ${OBSERVATION_FIELDS} }
  }
`);

// What each class was planned, marked as taught and tested on, read from the server.

const TEACHING_WEEK_FIELDS = `
  id weekNumber topics { id title strand } objective planned due hasLessonNote lessonNote
  mark { status taughtOn note markedByName markedAt }
`;

const TOPIC_EVIDENCE_FIELDS = `
  topicId title weeks due taught taughtOn hasLessonNote questions marks studentsAssessed
  classPercent studentsBelow thin signal signalLabel signalText reading
`;

export const TEACHING_COVERAGE = parseWhenUsed<TeachingCoverageAnswer, TeachingCoverageVariables>(`
  query TeachingCoverage($termId: ID) {
    teachingCoverage(termId: $termId) {
      termId termName terms { id name current sessionId sessionLabel }
      rows {
        id classSectionId classLabel subjectId subjectName teacherNames schemeId schemeStatus
        plannedWeeks currentWeek dueWeeks taught partly notTaught notMarked lessonNotes
        termLessonNote reading
      }
      dataNotes
    }
  }
`);

export const TEACHING_WEEKS = parseWhenUsed<TeachingWeeksAnswer, TeachingWeeksVariables>(`
  query TeachingWeeks($termId: ID!, $classSectionId: ID!, $subjectId: ID!) {
    teachingWeeks(termId: $termId, classSectionId: $classSectionId, subjectId: $subjectId) {
      termName classLabel subjectName schemeId schemeStatus currentWeek canMark
      weeks { ${TEACHING_WEEK_FIELDS} }
    }
  }
`);

export const MARK_WEEK_TAUGHT = parseWhenUsed<MarkWeekTaughtAnswer, MarkWeekTaughtVariables>(`
  mutation MarkWeekTaught($input: MarkWeekTaughtInput!) {
    markWeekTaught(input: $input) { ${TEACHING_WEEK_FIELDS} }
  }
`);

export const TOPIC_EVIDENCE = parseWhenUsed<TopicEvidenceAnswer, TopicEvidenceVariables>(`
  query TopicEvidence($termId: ID!, $classSectionId: ID!, $subjectId: ID!) {
    topicEvidence(termId: $termId, classSectionId: $classSectionId, subjectId: $subjectId) {
      termName classLabel subjectName students schemeStatus
      topics { ${TOPIC_EVIDENCE_FIELDS} }
      unlinkedQuestions pendingReview howWorkedOut dataNotes
    }
  }
`);

export const TOPIC_EVIDENCE_DETAIL = parseWhenUsed<
  TopicEvidenceDetailAnswer,
  TopicEvidenceDetailVariables
>(`
  query TopicEvidenceDetail($termId: ID!, $classSectionId: ID!, $subjectId: ID!, $topicId: ID!) {
    topicEvidenceDetail(
      termId: $termId
      classSectionId: $classSectionId
      subjectId: $subjectId
      topicId: $topicId
    ) {
      topic { ${TOPIC_EVIDENCE_FIELDS} }
      questions {
        sourceKind sourceId sourceLabel questionId text type points answered percent linkedHow
      }
      students { id name scored possible percent belowHalf }
      notAssessed dataNotes
    }
  }
`);

export const QUESTIONS_WITHOUT_TOPIC = parseWhenUsed<
  QuestionsWithoutTopicAnswer,
  QuestionsWithoutTopicVariables
>(`
  query QuestionsWithoutTopic($termId: ID!, $classSectionId: ID!, $subjectId: ID!) {
    questionsWithoutTopic(termId: $termId, classSectionId: $classSectionId, subjectId: $subjectId) {
      topics { id title }
      questions { sourceKind sourceId sourceLabel questionId text type topicText }
    }
  }
`);

export const LINK_QUESTION_TOPIC = parseWhenUsed<
  LinkQuestionTopicAnswer,
  LinkQuestionTopicVariables
>(`
  mutation LinkQuestionTopic(
    $sourceKind: QuestionSourceKind!
    $sourceId: ID!
    $questionId: ID!
    $topicId: ID!
  ) {
    linkQuestionTopic(
      sourceKind: $sourceKind
      sourceId: $sourceId
      questionId: $questionId
      topicId: $topicId
    ) { success message }
  }
`);
