// A student registered offline carries a temporary id until the first send, when the sync
// engine gives the row its server id. The page at the old address then follows the record: it
// finds the student again by the school's student number (unique in the local table) and
// replaces its address with the new id.
import { useEffect, useRef } from 'react';
import { useNavigate } from 'react-router-dom';
import { DB } from '@/db';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';

/** The id now held by the student with this number, when the old id has no row any more. */
export async function followedStudentId(
  oldId: string,
  studentNumber: string,
): Promise<string | null> {
  if (!oldId || !studentNumber) return null;
  if (await DB.get('students', oldId)) return null;
  const rows = (await DB.getByField('students', 'student_id', studentNumber)) as Array<{
    id?: unknown;
  }>;
  const id = rows.find((r) => typeof r.id === 'string' && r.id !== oldId)?.id;
  return typeof id === 'string' ? id : null;
}

export function useFollowStudentId(
  id: string | undefined,
  studentNumber: unknown,
  addressOf: (id: string) => string,
) {
  const engine = useOptionalSyncEngine();
  const navigate = useNavigate();
  const latest = useRef({ id, number: studentNumber, addressOf });
  latest.current = { id, number: studentNumber, addressOf };
  useEffect(() => {
    if (!engine) return;
    let active = true;
    const onSuccess = (event: { store: string }) => {
      if (event.store !== 'students') return;
      const { id: oldId, number, addressOf: address } = latest.current;
      if (!oldId || typeof number !== 'string' || !number) return;
      followedStudentId(oldId, number)
        .then((newId) => {
          if (active && newId) navigate(address(newId), { replace: true });
        })
        .catch((err: unknown) => console.warn('[Student] could not follow the new id:', err));
    };
    engine.on('syncSuccess', onSuccess);
    return () => {
      active = false;
      engine.off('syncSuccess', onSuccess);
    };
  }, [engine, navigate]);
}
