// The three role layouts: the own record loaded into the store, and the navigation frame.
import type { ReactNode } from 'react';
import { ROLES } from '@tvh/common/config/roles';
import { ContinuityOfflineBanner } from '../../features/oversight/continuity/ContinuityOfflineBanner';
import { useScheduledBackup } from '../../ui/backups/useScheduledBackup';
import { idOf } from '../../ui/store';
import { useDelegatedScreens } from '../delegated/useDelegatedScreens';
import {
  adminSidebar,
  staffSidebar,
  teacherSidebar,
  type SidebarLink,
} from '../navigation/sidebars';
import { NavigationFrame, type NavItem } from './NavigationFrame';
import { OWN_RECORD_SPECS, type OwnRecordSpec } from './ownRecordSpecs';
import { useOwnRecord } from './useOwnRecord';
import { useTeacherScopeRefresh } from './useTeacherScopeRefresh';

export function navOf(root: string, links: readonly SidebarLink[]): NavItem[] {
  return links.map((l) => ({
    to: l.path ? `${root}/${l.path}` : root,
    label: l.label,
    dividerBefore: l.dividerBefore,
  }));
}

function Frame({
  spec,
  record,
  links,
  banner,
}: {
  spec: OwnRecordSpec;
  record: Record<string, unknown> | null;
  links: readonly SidebarLink[];
  banner?: ReactNode;
}) {
  const root = ROLES[spec.role].areaRoute;
  return (
    <NavigationFrame
      nav={navOf(root, links)}
      src={record ? spec.image(record) : null}
      root={root}
      withNotificationsAndHelp={spec.role !== 'non-teaching-staff'}
      banner={banner}
    />
  );
}

export function AdminLayout() {
  const spec = OWN_RECORD_SPECS.admin;
  const record = useOwnRecord(spec);
  useScheduledBackup(Boolean(record?.id));
  return (
    <Frame
      spec={spec}
      record={record}
      links={adminSidebar()}
      banner={<ContinuityOfflineBanner />}
    />
  );
}

/** A teacher's or staff member's sidebar: "Admin" shows while they have delegated screens. */
export function useStaffSidebar(
  role: 'teacher' | 'staff',
  record: Record<string, unknown> | null,
): SidebarLink[] {
  const { screens } = useDelegatedScreens(role);
  const input = {
    classSectionId: idOf(record?.classSectionId),
    hasAdminWork: screens.length > 0,
  };
  return role === 'teacher' ? teacherSidebar(input) : staffSidebar(input);
}

export function TeacherLayout() {
  const spec = OWN_RECORD_SPECS.teacher;
  const record = useOwnRecord(spec);
  useTeacherScopeRefresh(record);
  useScheduledBackup(Boolean(record?.id));
  return <Frame spec={spec} record={record} links={useStaffSidebar('teacher', record)} />;
}

export function StaffLayout() {
  const spec = OWN_RECORD_SPECS['non-teaching-staff'];
  const record = useOwnRecord(spec);
  return <Frame spec={spec} record={record} links={useStaffSidebar('staff', record)} />;
}
