import type { HelpEntry } from './types';
import { accountEntries } from './teacher/account';
import { offlineEntries } from './teacher/offline';
import { questionsEntries } from './teacher/questions';
import { attendanceEntries } from './teacher/attendance';
import { assignmentsEntries } from './teacher/assignments';
import { lessonsEntries } from './teacher/lessons';
import { cassEntries } from './teacher/cass';
import { classEntries } from './teacher/class';
import { scheduleEntries } from './teacher/schedule';
import { sportsEntries } from './teacher/sports';

/** The teachers' questions in the order the page shows them; a topic's groups follow its first use here. */
export const HELP_FAQ: readonly HelpEntry[] = [
  ...accountEntries,
  ...offlineEntries,
  ...questionsEntries,
  ...attendanceEntries,
  ...assignmentsEntries,
  ...lessonsEntries,
  ...cassEntries,
  ...classEntries,
  ...scheduleEntries,
  ...sportsEntries,
];
