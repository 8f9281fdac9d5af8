// The asset pages, by the page keys of the route table.
import { keyedByRecord } from '../../ui/routing/keyedByRecord';
import { EditEquipmentPage } from './pages/EditEquipmentPage';
import { EditFacilityPage } from './pages/EditFacilityPage';
import { EquipmentDetailPage } from './pages/EquipmentDetailPage';
import { EquipmentListPage } from './pages/EquipmentListPage';
import { FacilitiesManager } from './pages/FacilitiesManager';
import { FacilityDetailPage } from './pages/FacilityDetailPage';
import { GeneralSupportPage } from './pages/GeneralSupportPage';
import { LibraryBookPage } from './pages/LibraryBookPage';
import { LibraryPage } from './pages/LibraryPage';
import { MaintenanceLogsPage } from './pages/MaintenanceLogsPage';
import { NewEquipmentPage } from './pages/NewEquipmentPage';
import { NewFacilityPage } from './pages/NewFacilityPage';
// Hostel and transport
import { HostelPage } from './pages/HostelDashboard';
import { HostelWardPage } from './pages/HostelWardPage';
import { TransportPage } from './pages/TransportDashboard';
import { VehicleFormPage } from './pages/VehicleFormPage';
import { VehiclePage } from './pages/VehiclePage';

export const FACILITY_PAGES = {
  'facility-list': FacilitiesManager,
  'maintenance-logs': MaintenanceLogsPage,
  'facility-new': NewFacilityPage,
  facility: FacilityDetailPage,
  'facility-edit': EditFacilityPage,
  'equipment-list': EquipmentListPage,
  'equipment-new': NewEquipmentPage,
  equipment: EquipmentDetailPage,
  'equipment-edit': EditEquipmentPage,
  'general-support': GeneralSupportPage,
  // The library
  library: LibraryPage,
  'library-book': LibraryBookPage,
  // Hostel and transport
  hostel: HostelPage,
  'hostel-ward': HostelWardPage,
  'vehicle-list': TransportPage,
  // One form for /new and /edit/:id: each vehicle (and a new one) starts from its own record.
  'vehicle-form': keyedByRecord(VehicleFormPage),
  vehicle: VehiclePage,
};
