// The welfare pages, by the page keys of the route table.
import { AdminDisciplinaryReports } from './pages/AdminDisciplinaryReports';
import { AtRiskDashboard } from './pages/AtRiskDashboard';
import { AlertCentre } from './alerts/AlertCentre';
import { SickBayPage } from './sickBay/SickBayPage';

export const WELFARE_PAGES = {
  'students-at-risk': AtRiskDashboard,
  'disciplinary-reports': AdminDisciplinaryReports,
  // Online only: the alerts the server's daily check keeps, and the sick-bay log.
  'early-warning-alerts': AlertCentre,
  'sick-bay': SickBayPage,
};
