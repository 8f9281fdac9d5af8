// The asset pages, by the page keys of the route table.
import { FacilitiesManager } from './pages/FacilitiesManager';

export const FACILITY_PAGES = {
  'facility-list': FacilitiesManager,
};
