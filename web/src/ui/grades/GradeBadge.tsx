import { createContext, useContext } from 'react';
import {
  DEFAULT_GRADE_SYSTEM,
  gradeBadgeTone,
  gradeLetterFor,
  type GradeScale,
} from '@tvh/common/grades/gradeScale';
import styles from './GradeBadge.module.css';

/** The scale of the grade list a badge sits in; the built-in scale outside any list. */
export const GradeScaleContext = createContext<GradeScale>(DEFAULT_GRADE_SYSTEM);

/** A letter badge for a percentage, or for a letter already worked out. */
export function GradeBadge({ percentage, letter }: { percentage?: unknown; letter?: string }) {
  const scale = useContext(GradeScaleContext);
  const shown = letter ?? gradeLetterFor(percentage, scale);
  const tone = gradeBadgeTone(shown, scale);
  return <span className={`${styles.badge} ${styles[tone || 'none']}`}>{shown || '—'}</span>;
}
