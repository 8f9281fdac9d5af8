// The weights of the students' risk score, read from the server and kept on this computer, so
// the welfare pages still score students with the school's own weights while offline. While the
// server cannot be read the kept copy is given, so no page shows the starting weights as the
// school's.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { DB, type Db } from '../../db';
import {
  GET_RISK_WEIGHTS,
  UPDATE_RISK_WEIGHTS,
} from '../../sync/operations/oversightSettingsDocuments';
import { mutateOrThrow, queryOrThrow } from '../data/serverCall';
import {
  asWeights,
  type RiskWeights,
  type RiskWeightsInput,
} from '@tvh/common/riskWeights/riskWeights';

/**
 * Keeps the record as clean server data. A school has one row: a record under another id (the
 * server made it again) replaces the old row rather than clashing with it.
 */
export async function keepRiskWeights(db: Db, weights: RiskWeights): Promise<void> {
  const rows = (await db.getByField('risk_weights', 'school_id', weights.school)) as {
    id?: unknown;
  }[];
  const others = rows.map((r) => String(r.id)).filter((id) => id !== weights.id);
  await db.removeMany('risk_weights', others);
  await db.put('risk_weights', { ...weights }, { queue: false });
}

/** The copy kept on this computer, or null when there is none or it cannot be read. */
export async function keptRiskWeights(db: Db, schoolId: string): Promise<RiskWeights | null> {
  try {
    const rows = (await db.getByField('risk_weights', 'school_id', schoolId)) as Record<
      string,
      unknown
    >[];
    return rows[0] ? asWeights(rows[0], schoolId) : null;
  } catch {
    return null;
  }
}

export function useRiskWeights(schoolId: string | null, db: Db = DB) {
  const client = useApolloClient();
  const [weights, setWeights] = useState<RiskWeights | null>(null);
  const [loading, setLoading] = useState(true);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [cacheWriteCount, setCacheWriteCount] = useState(0);
  const live = useRef(true);

  const keep = useCallback(
    async (record: RiskWeights) => {
      try {
        await keepRiskWeights(db, record);
        if (live.current) setCacheWriteCount((n) => n + 1);
      } catch (err) {
        console.warn(
          '[useRiskWeights] local cache write failed:',
          err instanceof Error ? err.message : String(err),
        );
      }
    },
    [db],
  );

  const refetch = useCallback(async () => {
    if (!schoolId) {
      setLoading(false);
      return;
    }
    setLoading(true);
    try {
      const data = await queryOrThrow(client, GET_RISK_WEIGHTS, { schoolId });
      const record = asWeights(data.riskWeights, schoolId);
      if (live.current) {
        setWeights(record);
        setError(null);
      }
      await keep(record);
    } catch (err) {
      const kept = await keptRiskWeights(db, schoolId);
      if (live.current) {
        if (kept) setWeights((shown) => shown ?? kept);
        setError(err instanceof Error ? err.message : String(err));
      }
    } finally {
      if (live.current) setLoading(false);
    }
  }, [client, schoolId, keep, db]);

  const update = useCallback(
    async (input: RiskWeightsInput): Promise<RiskWeights> => {
      if (!schoolId) throw new Error('No school is open.');
      setSaving(true);
      try {
        const data = await mutateOrThrow(client, UPDATE_RISK_WEIGHTS, {
          schoolId,
          ...input,
          engagementWeight: input.engagementWeight ?? 0,
        });
        const record = asWeights(data.updateRiskWeights, schoolId);
        if (live.current) setWeights(record);
        await keep(record);
        return record;
      } finally {
        if (live.current) setSaving(false);
      }
    },
    [client, schoolId, keep],
  );

  useEffect(() => {
    live.current = true;
    void refetch();
    return () => {
      live.current = false;
    };
  }, [refetch]);

  return { weights, loading, saving, error, refetch, update, cacheWriteCount };
}
