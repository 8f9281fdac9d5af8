export { useGradeSystem } from './useGradeSystem';
export { GradeBadge, GradeScaleContext } from './GradeBadge';
export { useCassScoreRules } from './useCassScoreRules';
export { PercentageBar, barFill } from './PercentageBar';
