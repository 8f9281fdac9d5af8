import { parse } from 'graphql';

// The teaching quality tracker: who may open it, its people, and its follow-ups.

const QUALITY_ACTION_FIELDS = `
  id title detail ownerId ownerName createdByName reviewDate status overdue outcome closedAt
  closedByName sourceKind sourceId contextLabel classSectionId subjectId topicId mine canEdit
  canClose canReopen createdAt
`;

export const MY_TEACHING_QUALITY_ACCESS = parse(`
  query MyTeachingQualityAccess { myTeachingQualityAccess { isLead isTeacher canOpen } }
`);

export const TEACHING_QUALITY_PEOPLE = parse(`
  query TeachingQualityPeople { teachingQualityPeople { id name isTeacher } }
`);

export const QUALITY_ACTIONS = parse(`
  query QualityActions($status: [QualityActionStatus!], $mine: Boolean, $sourceKind: QualitySourceKind, $sourceId: ID) {
    qualityActions(status: $status, mine: $mine, sourceKind: $sourceKind, sourceId: $sourceId) {
      ${QUALITY_ACTION_FIELDS}
    }
  }
`);

export const SAVE_QUALITY_ACTION = parse(`
  mutation SaveQualityAction($input: QualityActionInput!) {
    saveQualityAction(input: $input) { ${QUALITY_ACTION_FIELDS} }
  }
`);

export const CLOSE_QUALITY_ACTION = parse(`
  mutation CloseQualityAction($id: ID!, $status: QualityActionStatus!, $outcome: String) {
    closeQualityAction(id: $id, status: $status, outcome: $outcome) { ${QUALITY_ACTION_FIELDS} }
  }
`);

export const REOPEN_QUALITY_ACTION = parse(`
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

export const OBSERVATION_RUBRIC = parse(`
  query ObservationRubric { observationRubric { ${RUBRIC_FIELDS} } }
`);

export const SAVE_OBSERVATION_RUBRIC = parse(`
  mutation SaveObservationRubric($input: ObservationRubricInput!) {
    saveObservationRubric(input: $input) { ${RUBRIC_FIELDS} }
  }
`);

export const RESET_OBSERVATION_RUBRIC = parse(`
  mutation ResetObservationRubric { resetObservationRubric { ${RUBRIC_FIELDS} } }
`);

export const LESSON_OBSERVATIONS = parse(`
  query LessonObservations($teacherId: ID, $status: LessonObservationStatus) {
    lessonObservations(teacherId: $teacherId, status: $status) { ${OBSERVATION_FIELDS} }
  }
`);

export const SAVE_LESSON_OBSERVATION = parse(`
  mutation SaveLessonObservation($input: LessonObservationInput!) {
    saveLessonObservation(input: $input) { ${OBSERVATION_FIELDS} }
  }
`);

export const SHARE_LESSON_OBSERVATION = parse(`
  mutation ShareLessonObservation($id: ID!) {
    shareLessonObservation(id: $id) { ${OBSERVATION_FIELDS} }
  }
`);

export const DELETE_LESSON_OBSERVATION = parse(`
  mutation DeleteLessonObservation($id: ID!) { deleteLessonObservation(id: $id) { success message } }
`);

export const REPLY_TO_LESSON_OBSERVATION = parse(`
  mutation ReplyToLessonObservation($id: ID!, $text: String!) {
    replyToLessonObservation(id: $id, text: $text) { ${OBSERVATION_FIELDS} }
  }
`);
