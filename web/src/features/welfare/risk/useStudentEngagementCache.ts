// Keeps each student's last day in the student app on this computer, so the risk score can
// weigh app use while offline. The rows are the server's data, never changes of ours to send.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { DB, type Db } from '@/db';
import { GET_STUDENT_LAST_ACTIVE } from '../api/engagementDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import type { GetStudentLastActiveAnswer } from '@/sync/answers.generated';

type LastActive = NonNullable<GetStudentLastActiveAnswer['studentLastActive']>[number];

/** A row for each answer that names its student; one without a student has nothing to keep. */
export function engagementRows(schoolId: string, answered: readonly LastActive[]) {
  return answered.flatMap((a) =>
    a?.studentId ? [{ id: a.studentId, schoolId, lastActiveDay: a.lastActiveDay ?? null }] : [],
  );
}

/** The number of batches written so far; a reader re-reads when it grows. */
export function useStudentEngagementCache(
  schoolId: string | null,
  enabled: boolean,
  db: Db = DB,
): number {
  const client = useApolloClient();
  const [writes, setWrites] = useState(0);

  useEffect(() => {
    if (!schoolId || !enabled) return;
    let live = true;
    void (async () => {
      let answered: readonly LastActive[];
      try {
        const data = await queryOrThrow(client, GET_STUDENT_LAST_ACTIVE, { schoolId });
        answered = data.studentLastActive ?? [];
      } catch {
        // Without the server the last copy stands; the page says nothing of it.
        return;
      }
      try {
        await db.bulkPutAtomic('student_engagement', engagementRows(schoolId, answered), {
          queue: false,
        });
        if (live) setWrites((n) => n + 1);
      } catch (err) {
        console.warn(
          '[useStudentEngagementCache] local cache write failed:',
          err instanceof Error ? err.message : String(err),
        );
      }
    })();
    return () => {
      live = false;
    };
  }, [client, db, schoolId, enabled]);

  return writes;
}
