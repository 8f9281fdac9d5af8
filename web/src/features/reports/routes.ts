// The report pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { AdminMidTermReports } from './midTerm/AdminMidTermReports';
import { AdminWeeklyReports } from './weekly/AdminWeeklyReports';
import { ClassMidTermReports } from './midTerm/ClassMidTermReports';
import { ClassWeeklyReports } from './weekly/ClassWeeklyReports';
import { StudentMidTermReports } from './midTerm/StudentMidTermReports';
import { StudentWeeklyReports } from './weekly/StudentWeeklyReports';
import { AdminTerminalReports } from './terminal/AdminTerminalReports';
import { StudentTerminalReports } from './terminal/StudentTerminalReports';
import { TeacherTerminalReport, TerminalReport } from './terminal/TerminalReport';
import { PersonalDevelopmentPage } from './personalDevelopment/PersonalDevelopmentPage';

export const REPORT_PAGES: Readonly<Record<string, ComponentType<Record<string, unknown>>>> = {
  'weekly-reports': AdminWeeklyReports,
  'student-report-list': StudentWeeklyReports,
  'student-weekly-reports': StudentWeeklyReports,
  'class-weekly-reports': ClassWeeklyReports,
  'class-midterm-reports': ClassMidTermReports,
  'midterm-reports': AdminMidTermReports,
  'student-midterm-reports': StudentMidTermReports,
  'terminal-reports': AdminTerminalReports,
  'student-terminal-reports': StudentTerminalReports,
  'terminal-report': TerminalReport,
  'teacher-student-terminal-report': TeacherTerminalReport,
  'class-personal-developments': PersonalDevelopmentPage,
};
