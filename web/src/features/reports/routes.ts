// The weekly reports' pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { AdminWeeklyReports } from './pages/AdminWeeklyReports';

export const REPORT_PAGES: Readonly<Record<string, ComponentType<Record<string, unknown>>>> = {
  'weekly-reports': AdminWeeklyReports,
};
