// The school's bills and payments on this computer with each bill's standing, read again
// whenever the page's own lists are read again (after a sync or an action), so the lists and
// the figures above them show the same money as the home panel and the analytics page.
import { useEffect, useState } from 'react';
import { DB } from '@/db';
import { readSchoolMoney, type SchoolMoney } from '@/ui/money/schoolMoney';

export function useSchoolMoney(
  schoolId: string | null | undefined,
  invoicesRead: unknown,
  paymentsRead: unknown,
): SchoolMoney | null {
  const [money, setMoney] = useState<SchoolMoney | null>(null);
  useEffect(() => {
    const db = DB._getDb();
    if (!schoolId || !db) return;
    let current = true;
    readSchoolMoney((sql, params) => db.select(sql, params), schoolId)
      .then((read) => {
        if (current) setMoney(read);
      })
      // The figures keep what they showed; the lists below still read on their own.
      .catch((err: unknown) => console.warn('[Finance] could not count the money:', err));
    return () => {
      current = false;
    };
  }, [schoolId, invoicesRead, paymentsRead]);
  return money;
}
