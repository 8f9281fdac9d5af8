// "My Duties": the signed-in staff member's own duties, each reported done or missed.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { useLocation } from 'react-router-dom';
import { GET_STAFF_DUTIES } from '../api/staffDutyDocuments';
import { KitBadge, KitButton, KitPage, type KitBadgeTone } from '@/ui/kit';
import { useAppSelector } from '@/ui/store';
import { dutyDayText, dutyStatusLabel, isOpenDuty } from '../duties/dutyFormat';
import { DutyReportDialog } from '../duties/DutyReportDialog';
import type { StaffDuty } from '../duties/dutyTypes';
import styles from '../duties/Duties.module.css';

const TONES: Record<string, KitBadgeTone> = {
  COMPLETED: 'ok',
  MISSED: 'bad',
  CANCELLED: 'muted',
  IN_PROGRESS: 'info',
};

function whenText(d: StaffDuty): string {
  let text = dutyDayText(d.date);
  if (d.startTime) text += ` · ${d.startTime}`;
  if (d.endTime) text += `–${d.endTime}`;
  if (d.location) text += ` · ${d.location}`;
  return text;
}

export function MyDutiesPage({ role }: { role: 'teacher' | 'staff' }) {
  const ownId = useAppSelector((state) => {
    const own = (
      role === 'teacher' ? state.teacher.teacher : state.nonTeachingStaff.nonTeachingStaff
    ) as { id?: unknown } | null;
    return typeof own?.id === 'string' ? own.id : '';
  });
  const [reporting, setReporting] = useState<StaffDuty | null>(null);
  const duties = useQuery<{ staffDuties?: { items?: StaffDuty[] } }>(GET_STAFF_DUTIES, {
    variables: { input: { limit: 100, page: 1, sortOrder: 'DESC' } },
    fetchPolicy: 'cache-and-network',
    skip: !ownId,
  });
  const items = duties.data?.staffDuties?.items ?? [];
  return (
    <KitPage title="My Duties" hint="Duties assigned to you by admin">
      {duties.loading && items.length === 0 ? <p className={styles.notice}>Loading…</p> : null}
      {!duties.loading && duties.error && items.length === 0 ? (
        <p className={styles.error}>{duties.error.message}</p>
      ) : null}
      {!duties.loading && !duties.error && items.length === 0 ? (
        <p className={styles.notice}>No duties assigned yet</p>
      ) : null}
      {items.length ? (
        <ul className={styles.myDuties}>
          {items.map((d) => (
            <li key={d.id} className={styles.myDuty}>
              <div className={styles.stack}>
                <span className={styles.strong}>{d.title}</span>
                <span className={styles.sub}>{whenText(d)}</span>
                {d.report ? <span className={styles.report}>{d.report}</span> : null}
              </div>
              <KitBadge tone={TONES[String(d.status)] ?? 'warn'}>
                {dutyStatusLabel(d.status)}
              </KitBadge>
              {isOpenDuty(d.status) ? (
                <KitButton kind="ghost" onClick={() => setReporting(d)}>
                  Report
                </KitButton>
              ) : (
                <span />
              )}
            </li>
          ))}
        </ul>
      ) : null}
      {reporting ? (
        <DutyReportDialog
          duty={reporting}
          onClose={() => setReporting(null)}
          onSent={() => void duties.refetch().catch(() => undefined)}
        />
      ) : null}
    </KitPage>
  );
}

/** One page key serves both areas: the area in the path says whose record to wait for. */
export function StaffDuties() {
  const teacher = useLocation().pathname.startsWith('/teacher');
  return <MyDutiesPage role={teacher ? 'teacher' : 'staff'} />;
}
