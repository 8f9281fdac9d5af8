// One page key for the report: the administrator's page in the administrator's area, the staff
// screen where a teacher or staff member opens it from their own area.
import { HealthReportScreen } from './HealthReportScreen';
import { SchoolHealthReportDashboard } from './SchoolHealthReportDashboard';

export function SchoolHealthReportPage({ role }: { role?: string }) {
  return role ? <HealthReportScreen /> : <SchoolHealthReportDashboard />;
}
