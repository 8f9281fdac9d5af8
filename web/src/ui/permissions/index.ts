export { PermissionGuard, NO_PERMISSION_TEXT } from './PermissionGuard';
export { useStaffPermissions, type StaffPermissions, type StaffRole } from './useStaffPermissions';
export { permissionCacheKey, holdsAny, type PermissionNeed } from './staffPermissions';
