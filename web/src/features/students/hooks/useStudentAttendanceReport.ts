// The administrator's online attendance report of one student over the current term, and
// the marking of one day. Both go to the server; nothing here is kept on this computer.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit';
import { GET_STUDENT_ATTENDANCE_REPORT, MARK_STUDENT_ATTENDANCE } from '../api/attendanceDocuments';
import type { MarkInput } from '../attendance/attendanceMarking';
import type { CurrentTerm } from '@/ui/sessions';
import type { GetStudentAttendanceReportAnswer } from '@/sync/answers.generated';

type ServerReport = NonNullable<GetStudentAttendanceReportAnswer['studentAttendanceReport']>;

type ServerDay = ServerReport['attendance'][number];

/** A marked day as the tab reads it. */
export type AttendanceRow = Omit<ServerDay, 'date' | 'status' | 'timeout'> & {
  date: string;
  status: string;
  timeout: string | null;
};

export type StudentAttendanceReport = Omit<ServerReport, 'attendance'> & {
  attendance: AttendanceRow[];
};

/** The report's days as the tab reads them: the server answers the stored attendance records as
 * they are kept, with the time of leaving as JSON (text when there is one). */
function reportOf(report: ServerReport): StudentAttendanceReport {
  return {
    ...report,
    attendance: report.attendance.map((r) => ({
      ...r,
      date: r.date ?? '',
      status: r.status ?? '',
      timeout: typeof r.timeout === 'string' ? r.timeout : null,
    })),
  };
}

const FALLBACK = 'Something went wrong';

const messageOf = (err: unknown) =>
  (err instanceof Error ? err.message : typeof err === 'string' ? err : '') || FALLBACK;

export function useStudentAttendanceReport(studentId: string, term: CurrentTerm | null) {
  const client = useApolloClient();
  const notify = useNotify();
  const [report, setReport] = useState<StudentAttendanceReport | null>(null);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const asked = useRef(0);

  const start = term?.start ?? null;
  const end = term?.end ?? null;
  const fetchReport = useCallback(async () => {
    if (!studentId || !start || !end) return;
    const ticket = ++asked.current;
    setLoading(true);
    try {
      const answer = await client.query({
        query: GET_STUDENT_ATTENDANCE_REPORT,
        variables: { studentId, start, end },
        fetchPolicy: 'network-only',
        errorPolicy: 'all',
      });
      if (ticket !== asked.current) return;
      const problem = answer.errors?.[0];
      if (problem) throw new Error(problem.message);
      const data = answer.data?.studentAttendanceReport;
      setReport(data ? reportOf(data) : null);
      setError(null);
    } catch (err) {
      if (ticket !== asked.current) return;
      const message = messageOf(err);
      setError(message);
      notify('error', message);
    } finally {
      if (ticket === asked.current) setLoading(false);
    }
  }, [client, notify, studentId, start, end]);

  useEffect(() => {
    void fetchReport();
  }, [fetchReport]);

  /** Sends the mark; true when the server took it (the report is then asked for again). */
  const mark = useCallback(
    async (input: MarkInput): Promise<boolean> => {
      try {
        await mutateOrThrow(client, MARK_STUDENT_ATTENDANCE, { input });
      } catch (err) {
        notify('error', messageOf(err));
        return false;
      }
      await fetchReport();
      return true;
    },
    [client, notify, fetchReport],
  );

  return { report, loading, error, mark };
}
