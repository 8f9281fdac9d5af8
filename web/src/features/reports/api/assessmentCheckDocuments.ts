import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { FINDING_FIELDS } from '@/sync/operations/assessmentCheckDocuments';
import type { ResultsQualityAnswer, ResultsQualityVariables } from '@/sync/answers.generated';

// The server's assessment checks: findings of question papers and class results.

export const RESULTS_QUALITY = parseWhenUsed<ResultsQualityAnswer, ResultsQualityVariables>(`
  query ResultsQuality($term: ID!, $classSection: ID!) {
    resultsQuality(term: $term, classSection: $classSection) {
      classSectionId termId students blocking warnings advice note overrideNote
      subjects { subjectId name average students }
      findings { ${FINDING_FIELDS} }
    }
  }
`);
