// The month a report page shows: the one the address names when it names a month the page
// allows, else the page's own starting month. A later link to another month (an alert's "Open
// report" while the page is open) moves the page there too.
import { useEffect, useRef, useState } from 'react';
import { useSearchParams } from 'react-router-dom';
import { monthFromAddress, type YearMonth } from '../healthReportFormat';

export function useAddressMonth(start: () => YearMonth, now: () => Date = () => new Date()) {
  const [params] = useSearchParams();
  const year = params.get('year') ?? '';
  const month = params.get('month') ?? '';
  const [shown, setShown] = useState<YearMonth>(() => monthFromAddress(params, now()) ?? start());
  const clock = useRef(now);
  clock.current = now;
  const seen = useRef(`${year}/${month}`);

  useEffect(() => {
    const key = `${year}/${month}`;
    if (seen.current === key) return;
    seen.current = key;
    const asked = monthFromAddress(new URLSearchParams({ year, month }), clock.current());
    if (asked) setShown(asked);
  }, [year, month]);

  return [shown, setShown] as const;
}
