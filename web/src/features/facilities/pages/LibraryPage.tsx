// One page key serves two screens: the administrator's catalogue from the local copies, and the
// library staff screen that the delegated table opens with a `role`. Staff must never be shown
// the administrator's local copy, so a `role` never reaches the catalogue.
import type { StaffRole } from '@/ui/permissions';
import { AdminLibraryCatalog } from './AdminLibraryCatalog';
import { LibraryScreen } from './LibraryScreen';

export function LibraryPage({ role, addOnOpen }: { role?: StaffRole; addOnOpen?: boolean }) {
  if (role) return <LibraryScreen role={role} />;
  return <AdminLibraryCatalog addOnOpen={addOnOpen === true} />;
}
