// One class's reports of one week: read from this computer, and fetched from the server the
// first time this screen meets a week that holds none here (again only on "Refresh").
import { useApolloClient } from '@apollo/client';
import { DB } from '@/db';
import { GET_CLASS_WEEKLY_REPORTS } from '../api/weeklyReportDocuments';
import type { ClassWeek } from './classWeek';
import { keepFetchedReports } from './serverReports';
import { readReport } from './weeklyReportRecord';
import { useClassTabReports } from '../classTab/useClassTabReports';

const FETCH_LIMIT = 200;
const WEEK_ROWS = 1000;

export interface ClassWeekReportsOptions {
  classId: string | null;
  termId: string | null;
  week: ClassWeek;
  online: boolean;
  /** False while the class and its term are still loading: no fetch goes out without them. */
  ready?: boolean;
  now?: () => Date;
}

export function useClassWeekReports({
  classId,
  termId,
  week,
  online,
  ready = true,
  now = () => new Date(),
}: ClassWeekReportsOptions) {
  const client = useApolloClient();
  const period = useClassTabReports({
    key: classId ? `${classId}|${week.key}` : '',
    online,
    ready,
    texts: { loadedWhen: 'some', quietFailures: true, logTag: 'class weekly reports' },
    readLocal: async () => {
      const page = await DB.getPage(
        'weekly_reports',
        WEEK_ROWS,
        0,
        {
          clause:
            'class_id = ? AND week_start >= ? AND week_start < ? AND (_deleted IS NULL OR _deleted = 0)',
          params: [classId, week.key, week.endKey],
        },
        'updated_at DESC',
      );
      return page.items.map((r) => readReport(r as Record<string, unknown>));
    },
    fetchServer: async () => {
      const answer = await client.query({
        query: GET_CLASS_WEEKLY_REPORTS,
        variables: {
          input: { class: classId, term: termId, weekStart: week.key, limit: FETCH_LIMIT },
        },
        fetchPolicy: 'no-cache',
        errorPolicy: 'all',
      });
      const first = answer.errors?.[0];
      if (first) throw new Error(first.message);
      const items = answer.data?.classWeeklyReports?.items ?? [];
      await keepFetchedReports(items, now().toISOString());
      return items.length;
    },
  });
  return {
    reports: period.reports,
    loading: period.loading,
    fetching: period.fetching,
    refresh: period.refresh,
    reread: period.reread,
  };
}
