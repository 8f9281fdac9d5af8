// Sends the whole roll of the day in one request and keeps the server's answer locally as it
// came, without queueing it, so the sync engine does not send it back. A failure is held for
// the register to show beside the marks it kept.
import { counted } from '@tvh/common/naming/counted';
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { BULK_MARK_ATTENDANCE } from '@/sync/operations/attendanceDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { useNotify } from '@/ui/kit';
import { rollEntries, type Marks, type RegisterRecord, type RollContext } from '../registerMarks';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

export const MISSING_CONTEXT = 'Missing class, term, or school context.';

export const savedToast = (n: number) => `Attendance saved for ${counted(n, 'student')}.`;

export function useRegisterSave() {
  const client = useApolloClient();
  const notify = useNotify();
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  /** The records the server answered, or null when nothing was saved. */
  const save = useCallback(
    async (
      studentIds: readonly string[],
      marks: Marks,
      ctx: Partial<RollContext> & { dayKey: string },
    ): Promise<RegisterRecord[] | null> => {
      const { sectionId, termId, schoolId, dayKey } = ctx;
      if (!sectionId || !termId || !schoolId) {
        setError(MISSING_CONTEXT);
        return null;
      }
      setError(null);
      setSaving(true);
      try {
        const entries = rollEntries(studentIds, marks, { sectionId, termId, schoolId, dayKey });
        const data = await mutateOrThrow(client, BULK_MARK_ATTENDANCE, { input: { entries } });
        const saved = data.bulkMarkAttendance ?? [];
        for (const record of saved) {
          try {
            await keepServerCopy('attendance', record as never);
          } catch {
            // The server holds the roll; the next pull brings what this write missed.
          }
        }
        notify('success', savedToast(saved.length));
        return saved;
      } catch (err) {
        setError(failureText(err, 'Failed to save attendance.'));
        return null;
      } finally {
        setSaving(false);
      }
    },
    [client, notify],
  );

  return { save, saving, error };
}
