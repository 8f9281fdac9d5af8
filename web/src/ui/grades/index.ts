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
} from './gradeScale';
export { useGradeSystem } from './useGradeSystem';
export { GradeBadge, GradeScaleContext } from './GradeBadge';
