import { parseWhenUsed } from './parseWhenUsed';
import type {
  MarkAssessmentFindingCheckedAnswer,
  MarkAssessmentFindingCheckedVariables,
  MyAssessmentQualityAccessAnswer,
  MyAssessmentQualityAccessVariables,
  PaperQualityAnswer,
  PaperQualityVariables,
} from '@/sync/answers.generated';

// The server's assessment checks: findings of question papers and class results.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const FINDING_FIELDS = `
  key code severity title detail questionId studentId subjectId
  checked checkedByName checkedAt checkNote
`;

export const PAPER_QUALITY = parseWhenUsed<PaperQualityAnswer, PaperQualityVariables>(`
  query PaperQuality($questionSet: ID!) {
    paperQuality(questionSet: $questionSet) {
      paperId label status blocking warnings advice candidates hasScheme note overrideNote
      findings { ${FINDING_FIELDS} }
      items {
        questionId number type text points answered facility discrimination
        options { text count isKey }
      }
      topics { topicId title planned marks questions }
    }
  }
`);

export const MARK_ASSESSMENT_FINDING_CHECKED = parseWhenUsed<
  MarkAssessmentFindingCheckedAnswer,
  MarkAssessmentFindingCheckedVariables
>(`
  mutation MarkAssessmentFindingChecked($key: String!, $checked: Boolean, $note: String) {
    markAssessmentFindingChecked(key: $key, checked: $checked, note: $note) { ${FINDING_FIELDS} }
  }
`);

export const MY_ASSESSMENT_QUALITY_ACCESS = parseWhenUsed<
  MyAssessmentQualityAccessAnswer,
  MyAssessmentQualityAccessVariables
>(`
  query MyAssessmentQualityAccess {
    myAssessmentQualityAccess { enabled isLead }
  }
`);
