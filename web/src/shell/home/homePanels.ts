import type { ComponentType } from 'react';
import { DashboardStats } from '../../features/analytics/home/DashboardStats';
import { ControlRoomPanel } from '../../features/oversight/controlRoom/ControlRoomPanel';
import { Upcoming } from '../../ui/schedule';

/**
 * The panels other parts of the application show on the administrator's home, in order: the
 * home statistics, the upcoming school items and the Control Room. Each adds its own here.
 */
export const HOME_PANELS: readonly ComponentType[] = [
  DashboardStats as ComponentType,
  Upcoming,
  ControlRoomPanel as ComponentType,
];
