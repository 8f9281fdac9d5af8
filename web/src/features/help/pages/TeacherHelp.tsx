import { useSchoolId } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { useAppSelector } from '@/ui/store/hooks';
import { HelpPage } from './HelpPage';
import type { HelpProps } from './Help';
import { TEACHER_HELP } from './helpAudiences';

export function TeacherHelp({ catalogue, timers }: HelpProps) {
  // The school on the teacher's own record receives the message.
  const schoolId = useSchoolId('teacher');
  const firstName = useAppSelector(
    (s) => (s.teacher.teacher as { firstName?: unknown } | null)?.firstName,
  );
  const greeting =
    typeof firstName === 'string' && firstName.trim() ? `, ${titleCase(firstName)}` : '';
  const config = catalogue ? { ...TEACHER_HELP, catalogue } : TEACHER_HELP;
  return <HelpPage config={config} greeting={greeting} schoolId={schoolId} timers={timers} />;
}
