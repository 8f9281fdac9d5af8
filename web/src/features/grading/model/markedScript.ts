// What the marked-script document of one grade is built from: the set it answers, the school and
// the class, named the way the school files its performance reports.
import {
  gradedScriptFileName,
  scriptReportTitle,
  type GradedScriptInput,
  type ScriptSection,
} from '@/ui/gradingDocuments';
import { titleCase } from '@tvh/common/naming/textCase';
import type { QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import type { GradeRecord } from './gradeTypes';

export interface ScriptSchool {
  name?: string | null;
  /** Already a data address; a logo that could not be read is absent. */
  logo?: string | null;
}

const sessionYearOf = (set: QuestionSet): number | null => {
  const year = (set.exam as { session?: { year?: unknown } | null } | null | undefined)?.session
    ?.year;
  return typeof year === 'number' && Number.isFinite(year) ? year : null;
};

export function markedScriptFileName(set: QuestionSet, grade: GradeRecord): string {
  return gradedScriptFileName(
    sessionYearOf(set),
    set.subject?.name ?? '',
    set.exam?.name ?? '',
    grade.student ?? null,
  );
}

export function markedScriptInput(
  set: QuestionSet,
  grade: GradeRecord,
  className: string,
  school: ScriptSchool,
): GradedScriptInput {
  return {
    grade: grade as GradedScriptInput['grade'],
    sections: (set.sections ?? []) as unknown as ScriptSection[],
    totalPoints: Number(set.totalPoints) || 0,
    schoolLogo: school.logo ?? null,
    schoolName: school.name ?? '',
    reportTitle: scriptReportTitle(sessionYearOf(set), set.exam?.name ?? ''),
    subject: titleCase(set.subject?.name ?? ''),
    className,
  };
}
