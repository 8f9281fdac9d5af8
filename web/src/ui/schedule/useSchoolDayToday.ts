// Today's school-day state for the screens that show lessons: the server's answer once it has
// come, the computer's weekday and stored holidays until then (or while offline).
import { useQuery } from '@apollo/client';
import { useMemo } from 'react';
import { SCHOOL_DAY_TODAY } from '../../sync/operations/scheduleDocuments';
import { useLoadFromDB } from '../data/useLoadFromDB';
import { schoolDayState, type SchoolDayState } from '@tvh/common/schedule/schoolDayState';

const HOLIDAY_FILTER = { type: 'HOLIDAY' };

export function useSchoolDayToday(
  enabled = true,
  now: () => Date = () => new Date(),
): SchoolDayState {
  const { data } = useQuery(SCHOOL_DAY_TODAY, {
    skip: !enabled,
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'ignore',
  });
  const { items } = useLoadFromDB({ store: 'events', filters: HOLIDAY_FILTER, pageSize: 200 });
  const server = enabled ? (data?.schoolDayToday ?? null) : null;
  const today = now();
  const dayKey = today.toDateString();
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the day, not the instant, matters
  return useMemo(() => schoolDayState(server, items, today), [server, items, dayKey]);
}
