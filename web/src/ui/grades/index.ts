export { useGradeSystem, useGradeSystemRead } from './useGradeSystem';
export { GradeBadge, GradeScaleContext } from './GradeBadge';
export { READING_CASS_RULES, useCassScoreRules } from './useCassScoreRules';
export { PercentageBar, barFill } from './PercentageBar';
