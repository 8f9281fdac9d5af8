export {
  DEFAULT_GRADE_SYSTEM,
  resolveGradeSystem,
  findGradeRow,
  gradeLetterFor,
  gradeRemarkFor,
  distinctGradeLetters,
  gradeBadgeTone,
  type GradeRow,
  type GradeScale,
  type GradeTone,
} from '@tvh/common/grades/gradeScale';
export { useGradeSystem } from './useGradeSystem';
export { GradeBadge, GradeScaleContext } from './GradeBadge';
export {
  CASS_STATUS_MARKS,
  DEFAULT_CASS_SCORE_RULES,
  cassComponentId,
  computeCassTotal,
  normaliseCassScoreRules,
  type CassPublishRule,
  type CassRule,
  type CassScoreRules,
  type CassScoreStatus,
  type CassTotal,
  type CassTotalComponent,
} from '@tvh/common/grades/cassScoreRules';
export {
  subjectIdOf,
  subjectTermTotals,
  termFigureOf,
  termTotalsOf,
  type SubjectTermTotal,
  type TermTotals,
} from '@tvh/common/grades/termFigure';
export { useCassScoreRules } from './useCassScoreRules';
export { PercentageBar, barFill } from './PercentageBar';
