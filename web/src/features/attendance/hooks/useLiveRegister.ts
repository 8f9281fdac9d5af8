// Marks of the class's day as they are made elsewhere (the gate, the classroom screen, the
// administrator), and the server's figures of today. Live records are kept locally too, so
// the list view and other screens see them without waiting for the next pull.
import { useLiveSubscription } from '@/ui/data/useLiveSubscription';
import { useEffect, useState } from 'react';
import { DB } from '@/db';
import { ON_ATTENDANCE_STATS_UPDATE, ON_ATTENDANCE_UPDATE } from '@/sync/operations/liveDocuments';
import type { ListRecord } from '@/ui/data/useLoadFromDB';
import type { LiveStats } from '../registerFigures';
import type { DayWindow } from './useRegisterDay';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

async function keepLocally(record: ListRecord) {
  try {
    const stored = await DB.get('attendance', record.id);
    const merged = { ...((stored as ListRecord | null) ?? {}), ...record };
    await keepServerCopy('attendance', merged as never);
  } catch {
    // Shown already; the next pull stores it.
  }
}

const inWindow = (record: ListRecord, window: DayWindow) => {
  const date = typeof record.date === 'string' ? record.date : '';
  return !date || (date >= window.start && date < window.end);
};

export function useLiveRegister(
  sectionId: string | null,
  window: DayWindow,
  onStored: () => void = () => undefined,
) {
  const [live, setLive] = useState<ListRecord[]>([]);
  const [stats, setStats] = useState<LiveStats | null>(null);
  useEffect(() => {
    setLive([]);
    setStats(null);
  }, [window.start, sectionId]);

  useLiveSubscription<{ classAttendanceUpdate?: ListRecord | ListRecord[] | null }>(
    ON_ATTENDANCE_UPDATE,
    {
      variables: { id: sectionId },
      skip: !sectionId,
      onData: ({ data }) => {
        const sent = data.data?.classAttendanceUpdate;
        const records = (Array.isArray(sent) ? sent : sent ? [sent] : []).filter(
          (r) => r && typeof r.id === 'string',
        );
        void Promise.all(records.map(keepLocally)).then(onStored);
        const today = records.filter((r) => inWindow(r, window));
        if (today.length === 0) return;
        setLive((prev) => {
          const ids = new Set(today.map((r) => r.id));
          return [...prev.filter((r) => !ids.has(r.id)), ...today];
        });
      },
    },
  );
  useLiveSubscription<{ classAttendanceStatsUpdate?: LiveStats | null }>(
    ON_ATTENDANCE_STATS_UPDATE,
    {
      variables: { id: sectionId },
      skip: !sectionId,
      onData: ({ data }) => {
        const sent = data.data?.classAttendanceStatsUpdate;
        if (sent) setStats(sent);
      },
    },
  );
  return { live, stats };
}
