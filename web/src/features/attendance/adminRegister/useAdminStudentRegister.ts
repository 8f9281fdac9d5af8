// One class section's day in the administrator's register: the local students and records,
// marks staged for students without a record, and marking through the server. Records the
// server returns are written locally without queueing before the lists are read again, so the
// page shows them at once and the sync engine does not send them back.
import { useApolloClient } from '@apollo/client';
import { useCallback, useMemo, useState } from 'react';
import { BULK_MARK_ATTENDANCE } from '@/sync/operations/attendanceDocuments';
import { UPDATE_ATTENDANCE } from '../api/attendanceDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { failureText } from '@/ui/failureText';
import { useNotify, useSchoolId } from '@/ui/kit';
import {
  recordsByStudent,
  savedText,
  stageRestPresent,
  type AdminMark,
  type StudentDayRecord,
} from './adminRegisterFigures';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

type Plain = Record<string, unknown>;
export type RegisterStudent = Plain & { id: string };
export type RegisterRecord = StudentDayRecord & Plain;

const STUDENT_LIMIT = 300;
const DAY_LIMIT = 300;
const HISTORY_LIMIT = 2000;

/** The calendar date after a "YYYY-MM-DD" key. */
function nextDayKey(dayKey: string): string {
  const at = new Date(`${dayKey}T00:00:00.000Z`);
  at.setUTCDate(at.getUTCDate() + 1);
  return at.toISOString().slice(0, 10);
}

async function storeClean(records: readonly unknown[]) {
  for (const r of records)
    if (r && typeof r === 'object' && (r as Plain).id)
      await keepServerCopy('attendance', r as never);
}

export function useAdminStudentRegister(sectionId: string, dayKey: string) {
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const client = useApolloClient();
  const notify = useNotify();
  const enabled = sectionId !== '';

  const students = useLoadFromDB<RegisterStudent>({
    store: 'students',
    filters: { classId: sectionId },
    orderBy: 'updated_at DESC',
    pageSize: STUDENT_LIMIT,
    enabled,
  });
  // A day stored as a plain date or as its midnight timestamp both fall in [day, next day).
  const day = useLoadFromDB<RegisterRecord>({
    store: 'attendance_with_details',
    filters: { classId: sectionId, date: { gte: dayKey, lt: nextDayKey(dayKey) } },
    pageSize: DAY_LIMIT,
    enabled,
  });
  const history = useLoadFromDB<RegisterRecord>({
    store: 'attendance_with_details',
    filters: { classId: sectionId },
    pageSize: HISTORY_LIMIT,
    enabled,
  });

  const [staged, setStaged] = useState<Map<string, AdminMark>>(() => new Map());
  const [saving, setSaving] = useState(false);
  const [updating, setUpdating] = useState<ReadonlySet<string>>(() => new Set());
  const byStudent = useMemo(() => recordsByStudent(day.items), [day.items]);

  const reloadDay = day.reload;
  const reloadHistory = history.reload;
  const reread = useCallback(
    () => Promise.all([reloadDay(), reloadHistory()]).then(() => undefined),
    [reloadDay, reloadHistory],
  );

  const clearStaged = useCallback(() => setStaged(new Map()), []);

  const mark = useCallback(
    async (studentId: string, status: AdminMark) => {
      const record = byStudent.get(studentId);
      if (!record) {
        setStaged((s) => new Map(s).set(studentId, status));
        return;
      }
      setUpdating((s) => new Set(s).add(studentId));
      try {
        const data = await mutateOrThrow(client, UPDATE_ATTENDANCE, {
          input: { id: record.id, status },
        });
        if (data.updateAttendance) await storeClean([data.updateAttendance]);
        notify('success', 'Record updated');
        await reread();
      } catch (err) {
        notify('error', failureText(err, 'Could not update the record.'));
      } finally {
        setUpdating((s) => {
          const next = new Set(s);
          next.delete(studentId);
          return next;
        });
      }
    },
    [byStudent, client, notify, reread],
  );

  const markRestPresent = useCallback(() => {
    setStaged((s) =>
      stageRestPresent(
        students.items.map((st) => st.id),
        byStudent,
        s,
      ),
    );
  }, [byStudent, students.items]);

  const save = useCallback(async () => {
    if (staged.size === 0) return;
    setSaving(true);
    try {
      const entries = [...staged].map(([student, status]) => ({
        student,
        status,
        date: dayKey,
        class: sectionId,
        ...(schoolId ? { school: schoolId } : {}),
        markedBy: 'ADMIN',
      }));
      const data = await mutateOrThrow(client, BULK_MARK_ATTENDANCE, { input: { entries } });
      await storeClean(data.bulkMarkAttendance ?? []);
      notify('success', savedText(entries.length));
      setStaged(new Map());
      await reread();
    } catch (err) {
      notify('error', failureText(err, 'Could not save attendance.'));
    } finally {
      setSaving(false);
    }
  }, [client, dayKey, notify, reread, schoolId, sectionId, staged]);

  return {
    online,
    students: students.items,
    loading: enabled && (students.loading || day.loading),
    dayRecords: day.items,
    allRecords: history.items,
    byStudent,
    staged,
    saving,
    updating,
    mark,
    markRestPresent,
    save,
    clearStaged,
  };
}
