// The weekly reports' pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { AdminWeeklyReports } from './pages/AdminWeeklyReports';
import { ClassMidTermReports } from './pages/ClassMidTermReports';
import { ClassWeeklyReports } from './pages/ClassWeeklyReports';
import { StudentWeeklyReports } from './pages/StudentWeeklyReports';
import { AdminTerminalReports } from './terminal/AdminTerminalReports';
import { StudentTerminalReports } from './terminal/StudentTerminalReports';

export const REPORT_PAGES: Readonly<Record<string, ComponentType<Record<string, unknown>>>> = {
  'weekly-reports': AdminWeeklyReports,
  'student-report-list': StudentWeeklyReports,
  'student-weekly-reports': StudentWeeklyReports,
  'class-weekly-reports': ClassWeeklyReports,
  'class-midterm-reports': ClassMidTermReports,
  'terminal-reports': AdminTerminalReports,
  'student-terminal-reports': StudentTerminalReports,
};
