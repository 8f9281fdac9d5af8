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
