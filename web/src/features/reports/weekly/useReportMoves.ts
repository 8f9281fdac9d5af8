// The administrator's status moves and deletes, one report or many, online through the server
// and offline as queued local changes.
import { useApolloClient } from '@apollo/client';
import { useCallback } from 'react';
import { DB, isTempId } from '@/db';
import {
  BULK_ACKNOWLEDGE_WEEKLY_REPORTS,
  BULK_REVIEW_WEEKLY_REPORTS,
  BULK_SEND_WEEKLY_REPORTS,
  DELETE_WEEKLY_REPORT,
} from '../api/weeklyReportDocuments';
import { weeklyReportAllows } from '@tvh/common/config/weeklyReportStatus';
import { useNotify } from '@/ui/kit';
import { MOVES, type MoveName } from './reportMoves';
import type { WeeklyReport } from './weeklyReportRecord';
import { sendMutation } from '@/ui/data/serverCall';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

const STORE = 'weekly_reports';

type Loose = Record<string, unknown>;

export interface MoveContext {
  online: boolean;
  schoolId: string | null;
  /** Re-reads the list and the statistics after a change. */
  reload: () => Promise<unknown> | unknown;
  now?: () => Date;
}

const BULK_DOCUMENTS = {
  review: BULK_REVIEW_WEEKLY_REPORTS,
  acknowledge: BULK_ACKNOWLEDGE_WEEKLY_REPORTS,
  send: BULK_SEND_WEEKLY_REPORTS,
} as const;

export type DeleteOutcome = 'deleted' | 'failed';

export function useReportMoves({ online, schoolId, reload, now = () => new Date() }: MoveContext) {
  const client = useApolloClient();
  const notify = useNotify();

  const keepClean = useCallback(async (summaries: Loose[]) => {
    for (const s of summaries) await keepServerCopy(STORE, s);
  }, []);

  const keepOffline = useCallback(
    async (report: WeeklyReport, name: MoveName) => {
      const at = now().toISOString();
      await DB.put(STORE, { id: report.id, ...MOVES[name].offline(at), updatedAt: at } as never, {
        queue: true,
      });
    },
    [now],
  );

  /** One report: true when the move was made (here or on the server). */
  const move = useCallback(
    async (report: WeeklyReport, name: MoveName): Promise<boolean> => {
      const spec = MOVES[name];
      try {
        if (online && !isTempId(report.id)) {
          const outcome = await sendMutation(client, spec.document, {
            id: report.id,
            ...spec.mover(schoolId ?? ''),
          });
          if (outcome.kind === 'refused') {
            notify('error', outcome.message ?? spec.failure);
            return false;
          }
          if (outcome.kind === 'done') {
            const saved = Object.values(outcome.data)[0] as Loose | null;
            if (saved) await keepClean([saved]);
          } else await keepOffline(report, name);
        } else await keepOffline(report, name);
      } catch (err) {
        notify('error', err instanceof Error && err.message ? err.message : spec.failure);
        return false;
      }
      await reload();
      notify('success', spec.success);
      return true;
    },
    [online, client, schoolId, notify, keepClean, keepOffline, reload],
  );

  /** Deletes one report: online the server's soft delete first, then the local row unqueued. */
  const removeOne = useCallback(
    async (report: WeeklyReport): Promise<{ ok: boolean; message?: string }> => {
      try {
        if (online && !isTempId(report.id)) {
          const outcome = await sendMutation(client, DELETE_WEEKLY_REPORT, { id: report.id });
          if (outcome.kind === 'refused' && !outcome.notFound)
            return { ok: false, message: outcome.message ?? 'Failed to delete report' };
          if (outcome.kind !== 'unreached') {
            await DB.removeMany(STORE, [report.id]);
            return { ok: true };
          }
        }
        // The queued delete reaches the server with the next sync (a draft never sent is
        // simply dropped with its create).
        await DB.remove(STORE, report.id);
        return { ok: true };
      } catch (err) {
        return { ok: false, message: err instanceof Error ? err.message : undefined };
      }
    },
    [online, client],
  );

  const remove = useCallback(
    async (report: WeeklyReport): Promise<boolean> => {
      const outcome = await removeOne(report);
      if (!outcome.ok) {
        notify('error', outcome.message || 'Failed to delete report');
        return false;
      }
      await reload();
      notify('success', 'Report deleted');
      return true;
    },
    [removeOne, reload, notify],
  );

  const bulkMove = useCallback(
    async (reports: WeeklyReport[], name: 'review' | 'acknowledge' | 'send') => {
      const spec = MOVES[name];
      const eligible = reports.filter((r) => weeklyReportAllows(name, r));
      const skipped = reports.length - eligible.length;
      if (!eligible.length) {
        notify('error', spec.noneEligible);
        return;
      }
      try {
        const onServer = eligible.filter((r) => !isTempId(r.id));
        if (online && onServer.length === eligible.length) {
          const outcome = await sendMutation(client, BULK_DOCUMENTS[name], {
            ids: eligible.map((r) => r.id),
            ...spec.mover(schoolId ?? ''),
          });
          if (outcome.kind === 'refused') {
            notify('error', outcome.message ?? spec.bulkFailure);
            return;
          }
          if (outcome.kind === 'done') {
            const moved = (Object.values(outcome.data)[0] ?? []) as Loose[];
            await keepClean(moved);
            await reload();
            notify('success', spec.bulkOnline(moved.length, skipped));
            return;
          }
        }
        for (const r of eligible) await keepOffline(r, name);
        await reload();
        notify('info', spec.bulkOffline(eligible.length));
      } catch (err) {
        notify('error', err instanceof Error && err.message ? err.message : spec.bulkFailure);
      }
    },
    [online, client, schoolId, notify, keepClean, keepOffline, reload],
  );

  const bulkRemove = useCallback(
    async (reports: WeeklyReport[]) => {
      const eligible = reports.filter((r) => weeklyReportAllows('delete', r));
      const skipped = reports.length - eligible.length;
      if (!eligible.length) {
        notify(
          'error',
          'None of the selected reports can be deleted. Only auto-generated or draft reports may be deleted.',
        );
        return;
      }
      const outcomes = await Promise.all(eligible.map((r) => removeOne(r)));
      const deleted = outcomes.filter((o) => o.ok).length;
      const failed = outcomes.length - deleted;
      await reload();
      const parts = [`${deleted} report(s) deleted`];
      if (skipped > 0) parts.push(`${skipped} skipped (wrong status)`);
      if (failed > 0) parts.push(`${failed} failed`);
      notify(failed > 0 ? 'error' : 'success', parts.join(', '));
    },
    [removeOne, reload, notify],
  );

  return { move, remove, bulkMove, bulkRemove };
}
