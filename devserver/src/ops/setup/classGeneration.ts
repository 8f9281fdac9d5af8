// Generating a report for every student of a class: one student's failure is counted and named
// in the answer, never the end of the run.
import { counted } from '@tvh/common/naming/counted';

export interface ClassGeneration {
  success: boolean;
  generated: number;
  skipped: number;
  failed: number;
  errors: string[];
  message: string;
}

/**
 * Runs `makeOne` for each student: the report when one was made, nothing when the student's
 * report was kept as it was. `errorText` words a refusal for the answer's list.
 */
export function generateForClass<S>(
  students: Iterable<S>,
  makeOne: (student: S) => unknown,
  errorText: (student: S, message: string) => string = (_s, message) => message,
): ClassGeneration {
  let generated = 0;
  let skipped = 0;
  const errors: string[] = [];
  for (const student of students) {
    try {
      if (makeOne(student)) generated += 1;
      else skipped += 1;
    } catch (err) {
      errors.push(errorText(student, err instanceof Error ? err.message : String(err)));
    }
  }
  return generationResult(generated, skipped, errors);
}

/** The answer of a run that made `generated` reports, kept `skipped` and failed on `errors`. */
export function generationResult(
  generated: number,
  skipped: number,
  errors: string[],
): ClassGeneration {
  return {
    success: errors.length === 0,
    generated,
    skipped,
    failed: errors.length,
    errors,
    message: `${counted(generated, 'report')} generated, ${skipped} skipped`,
  };
}
