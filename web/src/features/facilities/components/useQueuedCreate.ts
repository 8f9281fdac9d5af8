// The list dialogs' create: the record is written to this computer and queued, online or not;
// a write that fails leaves the dialog open with the reason.
import { useState } from 'react';
import { DB } from '@/db';

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

export function useQueuedCreate(store: string, failureText: string, logPrefix?: string) {
  const [saving, setSaving] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  /** True once the record is written and queued. */
  const create = async (record: Record<string, unknown>): Promise<boolean> => {
    setSaving(true);
    setFailure(null);
    try {
      await DB.put(store, record as never, { queue: true });
      return true;
    } catch (err) {
      if (logPrefix) console.error(logPrefix, err);
      setFailure(`${failureText}: ${messageOf(err)}`);
      return false;
    } finally {
      setSaving(false);
    }
  };
  return { create, saving, failure };
}
