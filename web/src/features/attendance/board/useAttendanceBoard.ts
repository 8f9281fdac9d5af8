// The day's lessons on the period board, always from the server: the day's records are made
// first (whatever that answers), then read with the board's filters.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { ADMIN_MARK_ATTENDANCE, GET_ADMIN_PERIOD_ATTENDANCES } from '../api/adminLessonDocuments';
import { ADMIN_MATERIALIZE_DAY } from '@/sync/operations/adminLessonDocuments';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { useSchoolId } from '@/ui/kit';
import { afterMark, type BoardLesson } from './boardLessons';

export const BOARD_LIMIT = 300;

export interface BoardFilters {
  /** The chosen day's midnight UTC as an ISO timestamp. */
  day: string;
  status: string;
  teacher: string;
}

export function useAttendanceBoard({ day, status, teacher }: BoardFilters) {
  const client = useApolloClient();
  const schoolId = useSchoolId('admin');
  const [lessons, setLessons] = useState<BoardLesson[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [marking, setMarking] = useState(false);
  const latest = useRef(0);

  useEffect(() => {
    const ask = ++latest.current;
    setLoading(true);
    setError(null);
    void (async () => {
      await mutateOrThrow(client, ADMIN_MATERIALIZE_DAY, {
        date: day,
        ...(schoolId ? { school: schoolId } : {}),
      }).catch(() => undefined);
      try {
        const data = await queryOrThrow(client, GET_ADMIN_PERIOD_ATTENDANCES, {
          input: {
            dateFrom: day,
            dateTo: day,
            limit: BOARD_LIMIT,
            ...(schoolId ? { school: schoolId } : {}),
            ...(status ? { status } : {}),
            ...(teacher ? { teacher } : {}),
          },
        });
        if (ask === latest.current) setLessons(data.periodAttendances?.items ?? []);
      } catch (err) {
        if (ask === latest.current) {
          setLessons([]);
          setError(failureText(err, 'Could not load attendance.'));
        }
      } finally {
        if (ask === latest.current) setLoading(false);
      }
    })();
  }, [client, day, schoolId, status, teacher]);

  const mark = useCallback(
    async (lesson: BoardLesson, next: string) => {
      setMarking(true);
      try {
        const data = await mutateOrThrow(client, ADMIN_MARK_ATTENDANCE, {
          input: {
            teacher: lesson.teacher?.id,
            classSection: lesson.classSection?.id,
            day: lesson.day,
            period: lesson.period,
            date: day,
            status: next,
            checkInByModel: 'School',
          },
        });
        const marked = data.markPeriodAttendance;
        if (marked?.id) setLessons((list) => afterMark(list, marked, status));
      } catch {
        // A refused mark leaves the row as it was; the buttons show its status unchanged.
      } finally {
        setMarking(false);
      }
    },
    [client, day, status],
  );

  return { lessons, loading, error, marking, mark };
}
