// Completes parsed sections: kinds, answers, default points and rubrics, and the parse marks
// removed. Works in place, as every tier hands over sections only it holds.
import {
  SECTION_TYPES,
  defaultQuestionPoints,
  defaultRubric,
} from '@tvh/common/questionSets/questionSetTypes';
import type { ImportSection } from './importModel';
import { answerFromLetter, splitInlineOptions } from './optionMarkers';

const LEADING_LABEL = /^\(?([a-hA-H]|\d{1,2})[.)]\s+/;
const TYPED_WRITTEN = new Set(['ESSAY', 'SHORT_ANSWER', 'TRUE_FALSE']);

const hasOption = (options: readonly string[]) => options.some((o) => o.trim() !== '');

export function finaliseImportedSections(sections: ImportSection[]): ImportSection[] {
  for (const section of sections) {
    const written = !!section.__written;
    delete section.__written;
    if (!(SECTION_TYPES as readonly string[]).includes(section.type)) section.type = 'ANY';
    for (const q of section.questions) {
      const raw = q.__rawAnswer ?? '';
      const merged = !!q.__mergedSubParts;
      delete q.__rawAnswer;
      delete q.__mergedSubParts;
      delete q.__optionsByLine;
      // A written question of a typed section keeps its whole text: "Compare (a) rivers and
      // (b) lakes" is one question, not a stem with options that its kind would then drop.
      if (!hasOption(q.options) && !q.rubric && !merged && !TYPED_WRITTEN.has(section.type)) {
        const inline = splitInlineOptions(q.question);
        if (inline.options.length) {
          q.question = inline.stem;
          q.options =
            inline.options.length >= 4
              ? inline.options
              : [...inline.options, '', '', '', ''].slice(0, 4);
        }
      }
      q.question = q.question.replace(/\u2011/g, '-').replace(LEADING_LABEL, '');
      q.options = q.options.map((o) => o.replace(/\u2011/g, '-'));
      if (section.type === 'ANY') {
        if (hasOption(q.options)) q.questionType = 'MCQ';
        else if (q.rubric) q.questionType = 'ESSAY';
        else if (/^(true|false)$/i.test(raw.trim())) q.questionType = 'TRUE_FALSE';
        else if (written && !raw.trim()) q.questionType = 'ESSAY';
        else q.questionType = 'SHORT_ANSWER';
      } else q.questionType = section.type;
      if (q.questionType === 'MCQ') q.answer = answerFromLetter(raw, q.options);
      else {
        q.options = [];
        q.answer = raw.trim();
      }
      if (q.points === null || q.points === undefined || !Number.isFinite(Number(q.points)))
        q.points = defaultQuestionPoints(q.questionType);
      if (q.questionType === 'ESSAY' && !q.rubric) q.rubric = defaultRubric();
    }
  }
  return sections;
}
