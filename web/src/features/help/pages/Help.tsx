import type { Timers } from '@/sync/timers';
import { useSchoolId } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { useAppSelector } from '@/ui/store/hooks';
import type { HelpEntry } from '../content/types';
import { HelpPage } from './HelpPage';
import { ADMIN_HELP } from './helpAudiences';

/** Tests hand in a catalogue or a clock; the route table mounts the page without either. */
export interface HelpProps {
  catalogue?: readonly HelpEntry[];
  timers?: Timers;
}

export function Help({ catalogue, timers }: HelpProps) {
  const schoolId = useSchoolId('admin');
  const name = useAppSelector((s) => (s.school.school as { name?: unknown }).name);
  const greeting = typeof name === 'string' && name.trim() ? ` — ${titleCase(name)}` : '';
  const config = catalogue ? { ...ADMIN_HELP, catalogue } : ADMIN_HELP;
  return <HelpPage config={config} greeting={greeting} schoolId={schoolId} timers={timers} />;
}
