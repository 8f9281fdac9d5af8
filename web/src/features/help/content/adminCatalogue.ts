import type { HelpEntry } from './types';
import { reportsEntries } from './admin/reports';
import { attendanceEntries } from './admin/attendance';
import { syncEntries } from './admin/sync';
import { gettingStartedEntries } from './admin/getting-started';
import { studentsEntries } from './admin/students';
import { staffEntries } from './admin/staff';
import { examsEntries } from './admin/exams';
import { awardsEntries } from './admin/awards';
import { facilitiesEntries } from './admin/facilities';
import { websiteEntries } from './admin/website';
import { settingsEntries } from './admin/settings';
import { timetableEntries } from './admin/timetable';
import { financeEntries } from './admin/finance';
import { parentsEntries } from './admin/parents';
import { curriculumEntries } from './admin/curriculum';
import { engagementEntries } from './admin/engagement';
import { sportsEntries } from './admin/sports';

/** The administrators' questions in the order the page shows them; a topic's groups follow its first use here. */
export const HELP_FAQ: readonly HelpEntry[] = [
  ...reportsEntries,
  ...attendanceEntries,
  ...syncEntries,
  ...gettingStartedEntries,
  ...studentsEntries,
  ...staffEntries,
  ...examsEntries,
  ...awardsEntries,
  ...facilitiesEntries,
  ...websiteEntries,
  ...settingsEntries,
  ...timetableEntries,
  ...financeEntries,
  ...parentsEntries,
  ...curriculumEntries,
  ...engagementEntries,
  ...sportsEntries,
];
