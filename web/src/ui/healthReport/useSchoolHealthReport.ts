// The monthly school health report of one month and the recent months' reports, read from the
// server and kept on this computer; while the server cannot answer, the kept copies stand in.
// Also saves when the report is made, and asks the server to make last month's now.
import { useApolloClient, type DocumentNode } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { DB, type Db } from '../../db';
import {
  GET_SCHOOL_HEALTH_REPORT,
  GET_SCHOOL_HEALTH_REPORT_HISTORY,
  TRIGGER_SCHOOL_HEALTH_REPORT_NOW,
} from '../../sync/operations/healthReportDocuments';
import { UPDATE_HEALTH_REPORT_SETTINGS } from '../../sync/operations/oversightSettingsDocuments';
import { useIsOnline } from '../data/onlineFlag';
import { mutateOrThrow } from '../data/serverCall';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { keepReportPreference } from '../school/keepReportPreference';
import { useAppDispatch } from '../store/hooks';
import {
  keepHealthReports,
  readKeptReport,
  readKeptReports,
  type HealthReport,
} from './keptHealthReports';

export interface HealthReportSettings {
  enabled: boolean;
  dayOfMonth: number;
  time: string;
  includeStaffNames: boolean;
}

export interface HealthReportMonth {
  year?: number;
  month?: number;
  historyLimit?: number;
}

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

/** A read without the cache that keeps what arrived beside the first error. */
async function readServer<T>(
  client: ReturnType<typeof useApolloClient>,
  query: DocumentNode,
  variables: Record<string, unknown>,
): Promise<{ data: T | null; error: string | null }> {
  try {
    const answer = await client.query({
      query,
      variables,
      fetchPolicy: 'no-cache',
      errorPolicy: 'all',
    });
    return { data: answer.data ?? null, error: answer.errors?.[0]?.message ?? null };
  } catch (err) {
    return { data: null, error: messageOf(err) };
  }
}

export function useSchoolHealthReport(options: HealthReportMonth = {}, db: Db = DB) {
  const now = new Date();
  const year = options.year ?? now.getFullYear();
  const month = options.month ?? now.getMonth() + 1;
  const limit = options.historyLimit ?? 12;
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const isOnline = useIsOnline();

  const [serverReport, setServerReport] = useState<HealthReport | null>(null);
  const [keptReport, setKeptReport] = useState<HealthReport | null>(null);
  const [currentLoading, setCurrentLoading] = useState(true);
  const [currentError, setCurrentError] = useState<string | null>(null);
  const [serverHistory, setServerHistory] = useState<HealthReport[] | null>(null);
  const [keptHistory, setKeptHistory] = useState<HealthReport[]>([]);
  const [historyLoading, setHistoryLoading] = useState(true);
  // Only the first read says it is loading; later reads keep what is shown until they answer.
  const [historyRead, setHistoryRead] = useState(false);
  const [historyError, setHistoryError] = useState<string | null>(null);
  const [savingSettings, setSavingSettings] = useState(false);
  const [triggering, setTriggering] = useState(false);
  // Answers for a month no longer shown are dropped.
  const shown = useRef('');
  shown.current = `${year}-${month}`;
  const live = useRef(true);

  const refetchCurrent = useCallback(async (): Promise<HealthReport | null> => {
    const asked = `${year}-${month}`;
    setCurrentLoading(true);
    const { data, error } = await readServer<{ schoolHealthReport: HealthReport | null }>(
      client,
      GET_SCHOOL_HEALTH_REPORT,
      { year, month },
    );
    const report = data?.schoolHealthReport ?? null;
    if (report) await keepHealthReports(db, [report]);
    if (live.current && shown.current === asked) {
      setServerReport(report);
      setCurrentError(error);
      setCurrentLoading(false);
    }
    return report;
  }, [client, db, year, month]);

  const refetchHistory = useCallback(async (): Promise<HealthReport[] | null> => {
    setHistoryLoading(true);
    const { data, error } = await readServer<{ schoolHealthReportHistory: HealthReport[] | null }>(
      client,
      GET_SCHOOL_HEALTH_REPORT_HISTORY,
      { limit },
    );
    const list = data?.schoolHealthReportHistory ?? null;
    if (list) await keepHealthReports(db, list);
    if (live.current) {
      setServerHistory(list);
      setHistoryError(error);
      setHistoryLoading(false);
      setHistoryRead(true);
    }
    return list;
  }, [client, db, limit]);

  useEffect(() => {
    live.current = true;
    setServerReport(null);
    setKeptReport(null);
    const asked = `${year}-${month}`;
    void refetchCurrent();
    void readKeptReport(db, year, month).then(
      (kept) => live.current && shown.current === asked && setKeptReport(kept),
    );
    return () => {
      live.current = false;
    };
  }, [db, year, month, refetchCurrent]);

  useEffect(() => {
    void refetchHistory();
    void readKeptReports(db).then((kept) => live.current && setKeptHistory(kept));
  }, [db, refetchHistory]);

  const updateSettings = useCallback(
    async (settings: HealthReportSettings): Promise<HealthReportSettings> => {
      setSavingSettings(true);
      try {
        // The answer's type is also the stored preference's, whose fields the schema leaves open;
        // this save sets every one of them.
        const data = await mutateOrThrow<{ updateHealthReportSettings: HealthReportSettings }>(
          client,
          UPDATE_HEALTH_REPORT_SETTINGS,
          { ...settings },
        );
        const saved = withoutTypenames(data.updateHealthReportSettings);
        await dispatch(keepReportPreference('healthReportSettings', { ...saved }));
        return saved;
      } finally {
        if (live.current) setSavingSettings(false);
      }
    },
    [client, dispatch],
  );

  const triggerNow = useCallback(async (): Promise<HealthReport> => {
    setTriggering(true);
    try {
      const data = await mutateOrThrow<{ triggerSchoolHealthReportNow: HealthReport }>(
        client,
        TRIGGER_SCHOOL_HEALTH_REPORT_NOW,
        {},
      );
      const made = data.triggerSchoolHealthReportNow;
      await keepHealthReports(db, [made]);
      await Promise.all([refetchCurrent(), refetchHistory()]);
      return made;
    } finally {
      if (live.current) setTriggering(false);
    }
  }, [client, db, refetchCurrent, refetchHistory]);

  const report = serverReport ?? keptReport;
  const history = serverHistory ?? keptHistory;
  return {
    report,
    isShowingCachedReport: !serverReport && !!keptReport,
    isOnline,
    loadingCurrent: currentLoading && !report,
    currentError,
    refetchCurrent,
    history,
    loadingHistory: historyLoading && !historyRead && history.length === 0,
    historyError,
    refetchHistory,
    updateSettings,
    savingSettings,
    triggerNow,
    triggering,
  };
}
