import { ASSESSMENT_VIEWS } from './assessments';
import { ATTENDANCE_VIEWS } from './attendance';
import { CALENDAR_VIEWS } from './calendar';
import { CLASS_VIEWS } from './classes';
import { COMMUNITY_VIEWS } from './community';
import { FACILITY_VIEWS } from './facilities';
import { FINANCE_VIEWS } from './finance';
import { HOSTEL_VIEWS } from './hostel';
import { PEOPLE_VIEWS } from './people';
import { REPORT_VIEWS } from './reports';
import { STATISTICS_VIEWS } from './statistics';
import { TEACHING_VIEWS } from './teaching';
import { TRANSPORT_VIEWS } from './transport';

/** The SELECT of every read view, by view name. */
export const VIEW_DEFINITIONS = {
  ...PEOPLE_VIEWS,
  ...CLASS_VIEWS,
  ...CALENDAR_VIEWS,
  ...ATTENDANCE_VIEWS,
  ...TEACHING_VIEWS,
  ...ASSESSMENT_VIEWS,
  ...REPORT_VIEWS,
  ...FINANCE_VIEWS,
  ...COMMUNITY_VIEWS,
  ...FACILITY_VIEWS,
  ...HOSTEL_VIEWS,
  ...TRANSPORT_VIEWS,
  ...STATISTICS_VIEWS,
} as const;

export type ViewName = keyof typeof VIEW_DEFINITIONS;

export const VIEW_NAMES = Object.keys(VIEW_DEFINITIONS) as ViewName[];
