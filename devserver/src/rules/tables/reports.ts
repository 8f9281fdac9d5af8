import { attendanceWriteRule } from '../../ops/attendance/attendance.js';
import { staffAttendanceWriteRule } from '../../ops/attendance/staffAttendance.js';
import { lessonAidWriteRule } from '../../ops/lessons/lessonAids.js';
import { lessonNoteStoreWrite } from '../../ops/lessons/lessonNotes.js';
import { schemeWeekStoreWrite } from '../../ops/lessons/schemeWeeks.js';
import { continuityStoreWrite } from '../../ops/oversight/continuityMerge.js';
import { midTermReportWriteRule } from '../../ops/reports/midTermReports.js';
import { terminalReportWriteRule } from '../../ops/reports/terminalReports.js';
import { weeklyReportWriteRule } from '../../ops/reports/weeklyReports.js';
import { eventWriteRule } from '../../ops/community/schoolEvents.js';
import type { PushRuleTable } from '../storeWrite.js';

export const REPORT_RULES: PushRuleTable = {
  weekly_reports: weeklyReportWriteRule,
  mid_term_reports: midTermReportWriteRule,
  terminal_reports: terminalReportWriteRule,
  daily_reports: {
    none: 'No operation or screen writes a daily report; class scope is all that a push of one needs.',
  },
  lesson_notes: lessonNoteStoreWrite,
  lesson_summaries: lessonAidWriteRule,
  lesson_key_points: lessonAidWriteRule,
  scheme_of_work_weeks: schemeWeekStoreWrite,
  teaching_aids: {
    none: "No operation writes a teaching aid; an aid is its uploader's alone (ownership) and none of its fields has a range.",
  },
  attendance: attendanceWriteRule,
  staff_attendance: staffAttendanceWriteRule,
  notifications: {
    none: "Notifications are the reader's own; marking read is the only change and any value is valid.",
  },
  events: eventWriteRule,
  continuity_incidents: continuityStoreWrite,
};
