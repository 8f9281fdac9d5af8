// The report pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { AdminMidTermReports } from './pages/AdminMidTermReports';
import { AdminWeeklyReports } from './pages/AdminWeeklyReports';
import { ClassMidTermReports } from './pages/ClassMidTermReports';
import { ClassWeeklyReports } from './pages/ClassWeeklyReports';
import { StudentMidTermReports } from './pages/StudentMidTermReports';
import { StudentWeeklyReports } from './pages/StudentWeeklyReports';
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
