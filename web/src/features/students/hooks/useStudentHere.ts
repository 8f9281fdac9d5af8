// One student as this computer holds it: read from a local store or view, and when it is not
// there, downloaded once for that id. `unknown` holds only once that one download has come back
// without the student, so a page never calls a student missing before it has asked.
import { useEffect, useState } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useSyncFetch } from '@/ui/data/useSyncFetch';

type Rec = Record<string, unknown>;

export function useStudentHere(id: string, store: 'students' | 'students_with_class') {
  const local = useLoadFromDB<Rec>({ store, id, enabled: !!id });
  // Set when the read settles: a quick read whose start and end React drew as one update never
  // shows `loading`, and watching for it left the page "Loading student…" for good.
  const readOnce = local.firstReadDone;
  const row = local.items[0] ?? null;
  const notLocal = readOnce && !local.loading && !row;
  // One download per id: one that brought nothing must not start again after the read that
  // follows it, or the page asks the server over and over and never says the student is unknown.
  const [triedId, setTriedId] = useState<string | null>(null);
  const fetch = useSyncFetch('students', { id }, { skip: !notLocal || !id || triedId === id });
  const { reload } = local;
  useEffect(() => {
    if (fetch.status !== 'success' && fetch.status !== 'error') return;
    setTriedId(id);
    if (fetch.status === 'success') void reload();
  }, [fetch.status, reload, id]);
  // Before the download starts the fetch reads "idle", which must not pass for "nothing found".
  const settling =
    !readOnce || local.loading || (notLocal && triedId !== id) || fetch.status === 'loading';
  return { row, reload, settling, unknown: !row && !settling };
}
