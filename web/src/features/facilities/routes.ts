// The asset pages, by the page keys of the route table.
import { FacilitiesManager } from './pages/FacilitiesManager';
import { MaintenanceLogsPage } from './pages/MaintenanceLogsPage';

export const FACILITY_PAGES = {
  'facility-list': FacilitiesManager,
  'maintenance-logs': MaintenanceLogsPage,
};
