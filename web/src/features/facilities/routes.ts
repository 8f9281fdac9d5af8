// The asset pages, by the page keys of the route table.
import { EditFacilityPage } from './pages/EditFacilityPage';
import { EquipmentListPage } from './pages/EquipmentListPage';
import { FacilitiesManager } from './pages/FacilitiesManager';
import { FacilityDetailPage } from './pages/FacilityDetailPage';
import { MaintenanceLogsPage } from './pages/MaintenanceLogsPage';
import { NewEquipmentPage } from './pages/NewEquipmentPage';
import { NewFacilityPage } from './pages/NewFacilityPage';

export const FACILITY_PAGES = {
  'facility-list': FacilitiesManager,
  'maintenance-logs': MaintenanceLogsPage,
  'facility-new': NewFacilityPage,
  facility: FacilityDetailPage,
  'facility-edit': EditFacilityPage,
  'equipment-list': EquipmentListPage,
  'equipment-new': NewEquipmentPage,
};
