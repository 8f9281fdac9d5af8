// The three role layouts: the own record loaded into the store, and the navigation frame.
import { ROLES } from '../../config/roles';
import { useScheduledBackup } from '../../ui/backups/useScheduledBackup';
import { NavigationFrame } from './NavigationFrame';
import { OWN_RECORD_SPECS, type OwnRecordSpec } from './ownRecordSpecs';
import { useOwnRecord } from './useOwnRecord';
import { useTeacherScopeRefresh } from './useTeacherScopeRefresh';

function Frame({ spec, record }: { spec: OwnRecordSpec; record: Record<string, unknown> | null }) {
  return (
    <NavigationFrame
      nav={[]}
      src={record ? spec.image(record) : null}
      root={ROLES[spec.role].areaRoute}
      withNotificationsAndHelp={spec.role !== 'non-teaching-staff'}
    />
  );
}

export function AdminLayout() {
  const spec = OWN_RECORD_SPECS.admin;
  const record = useOwnRecord(spec);
  useScheduledBackup(Boolean(record?.id));
  return <Frame spec={spec} record={record} />;
}

export function TeacherLayout() {
  const spec = OWN_RECORD_SPECS.teacher;
  const record = useOwnRecord(spec);
  useTeacherScopeRefresh(record);
  useScheduledBackup(Boolean(record?.id));
  return <Frame spec={spec} record={record} />;
}

export function StaffLayout() {
  const spec = OWN_RECORD_SPECS['non-teaching-staff'];
  return <Frame spec={spec} record={useOwnRecord(spec)} />;
}
