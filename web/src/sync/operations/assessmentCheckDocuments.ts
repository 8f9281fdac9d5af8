import { parseWhenUsed } from './parseWhenUsed';

// The server's assessment checks: findings of question papers and class results.

const FINDING_FIELDS = `
  key code severity title detail questionId studentId subjectId
  checked checkedByName checkedAt checkNote
`;

export const PAPER_QUALITY = parseWhenUsed(`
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

export const EXAM_QUALITY = parseWhenUsed(`
  query ExamQuality($exam: ID!, $subject: ID) {
    examQuality(exam: $exam, subject: $subject) {
      paperId label status blocking warnings advice
    }
  }
`);

export const RESULTS_QUALITY = parseWhenUsed(`
  query ResultsQuality($term: ID!, $classSection: ID!) {
    resultsQuality(term: $term, classSection: $classSection) {
      classSectionId termId students blocking warnings advice note overrideNote
      subjects { subjectId name average students }
      findings { ${FINDING_FIELDS} }
    }
  }
`);

export const MARK_ASSESSMENT_FINDING_CHECKED = parseWhenUsed(`
  mutation MarkAssessmentFindingChecked($key: String!, $checked: Boolean, $note: String) {
    markAssessmentFindingChecked(key: $key, checked: $checked, note: $note) { ${FINDING_FIELDS} }
  }
`);

export const MY_ASSESSMENT_QUALITY_ACCESS = parseWhenUsed(`
  query MyAssessmentQualityAccess {
    myAssessmentQualityAccess { enabled isLead }
  }
`);
