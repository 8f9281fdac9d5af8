// The settings feature's pages, by their keys in the route table.
import type { ComponentType } from 'react';
import { AdminReportSettings } from './pages/AdminReportSettings';
import { Settings } from './pages/Settings';
import { TeacherSettings } from './pages/TeacherSettings';

export const SETTINGS_PAGES: Record<string, ComponentType> = {
  'admin-settings': Settings,
  'report-settings': AdminReportSettings,
  'teacher-settings': TeacherSettings,
};
