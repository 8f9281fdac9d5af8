// The online attendance oversight pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { StaffAccountabilityPage } from './accountability/StaffAccountabilityPage';
import { MovementApprovalsScreen } from './movement/AdminMovementLog';
import { MovementLogPage } from './movement/MovementLogPage';
import { AttendanceReportsPage } from './reports/AttendanceReportsPage';

type Page = ComponentType<Record<string, unknown>>;

export const OVERSIGHT_PAGES: Readonly<Record<string, Page>> = {
  'attendance-reports': AttendanceReportsPage as Page,
  'staff-accountability': StaffAccountabilityPage as Page,
  'movement-log': MovementLogPage as Page,
  'movement-approvals': MovementApprovalsScreen as Page,
};
