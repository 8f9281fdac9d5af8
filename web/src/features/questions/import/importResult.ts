// The last steps every tier shares: placeholders resolved into each field's form, the checks
// of a set run on every question, and the counts the review shows.
import { validateQuestion } from '@tvh/common/questionSets/questionRules';
import { RUBRIC_LEVELS } from '@tvh/common/questionSets/questionSetTypes';
import type { ImportResult, ImportSection } from './importModel';
import { placeholdersToText, textToRichHtml } from './placeholders';

const RICH_ANSWER = new Set(['MCQ', 'TRUE_FALSE']);

function check(q: ImportSection['questions'][number]) {
  q.__importIssues = validateQuestion(q).errors;
}

export function annotateImport(
  sections: ImportSection[],
  tier: 1 | 2 | 3,
  warnings: string[],
): ImportResult {
  for (const section of sections) {
    section.name = placeholdersToText(section.name);
    section.instructions = textToRichHtml(section.instructions);
    section.passage = textToRichHtml(section.passage ?? '');
    for (const q of section.questions) {
      q.question = textToRichHtml(q.question);
      q.explanation = textToRichHtml(q.explanation ?? '');
      q.options = q.options.map(textToRichHtml);
      if (q.rubric)
        for (const level of RUBRIC_LEVELS) {
          const entry = q.rubric[level];
          if (entry) entry.criteria = textToRichHtml(String(entry.criteria ?? ''));
        }
      q.answer = RICH_ANSWER.has(q.questionType)
        ? textToRichHtml(q.answer)
        : placeholdersToText(q.answer);
      q.topic = placeholdersToText(q.topic ?? '');
      check(q);
      q.__sourceTier = tier;
      q.__lowConfidence = tier === 3;
    }
  }
  return countResult({ sections, sourceTier: tier, warnings });
}

function countResult(
  r: Pick<ImportResult, 'sections' | 'sourceTier' | 'warnings' | 'malformedMarkerCount'>,
): ImportResult {
  const questions = r.sections.flatMap((s) => s.questions);
  const invalid = questions.filter((q) => q.__importIssues?.length).length;
  return {
    ...r,
    totalQuestions: questions.length,
    invalidQuestions: invalid,
    issueCount: invalid,
  };
}

const isTrueFalse = (options: readonly string[]) =>
  options.length === 2 &&
  options
    .map((o) => o.trim().toLowerCase())
    .sort()
    .join() === 'false,true';

export function finishImport(result: ImportResult): ImportResult {
  const sections = result.sections.filter((s) => s.questions.length > 0);
  for (const q of sections.flatMap((s) => s.questions)) {
    if (q.questionType !== 'MCQ' || !isTrueFalse(q.options)) continue;
    q.questionType = 'TRUE_FALSE';
    q.options = ['True', 'False'];
    const answer = q.answer.trim().toLowerCase();
    if (answer === 'true' || answer === 'false') q.answer = answer === 'true' ? 'True' : 'False';
    check(q);
  }
  return countResult({ ...result, sections });
}
