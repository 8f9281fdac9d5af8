import { useEffect, useState } from 'react';
import { DB } from '@/db';
import type { StaffBrief } from '../staffRoleOptions';

/** Every staff member on this computer, teachers and non-teaching staff, for the menus. */
export function useStaffBriefs(): StaffBrief[] {
  const [rows, setRows] = useState<StaffBrief[]>([]);
  useEffect(() => {
    let live = true;
    DB.getAll('staff')
      .then((all) => live && setRows((all as StaffBrief[]).filter((p) => !!p.id)))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);
  return rows;
}
