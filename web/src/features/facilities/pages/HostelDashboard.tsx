// The hostel's wards as cards with the hostel's figures, read from this computer; the figures
// come from the server while it can be reached. Staff holding the hostel permission get the
// online screen instead: a `role` never reaches the administrator's local lists.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { GET_HOSTEL_STATS } from '../api/hostelDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { figureOnceRead, KitBadge, KitButton, KitPage, useSchoolId } from '@/ui/kit';
import type { StaffRole } from '@/ui/permissions';
import listStyles from '../components/AssetList.module.css';
import { NewWardDialog } from '../hostel/HostelDialogs';
import styles from '../hostel/Hostel.module.css';
import {
  hostelFigures,
  roomsText,
  sexLabel,
  wardenText,
  type WardRow,
} from '../hostel/hostelRules';
import { HostelScreen } from './HostelScreen';

export function HostelPage({ role }: { role?: StaffRole }) {
  if (role) return <HostelScreen role={role} />;
  return <AdminHostelDashboard />;
}

/** A figure the server has not given. */
const UNKNOWN = '—';

export function AdminHostelDashboard() {
  const navigate = useNavigate();
  const online = useIsOnline();
  const school = useSchoolId('admin');
  const [creating, setCreating] = useState(false);
  const wards = useLoadFromDB<WardRow & Record<string, unknown>>({
    store: 'wards_with_details',
    pageSize: 100,
  });
  const stats = useQuery(GET_HOSTEL_STATS, {
    variables: { schoolId: school ?? '' },
    skip: !school || !online,
    fetchPolicy: 'network-only',
    errorPolicy: 'all',
  });
  const figures = hostelFigures(stats.data?.hostelStats, wards.items);
  const wardsRead = wards.firstReadDone || !!stats.data?.hostelStats;

  return (
    <KitPage
      title="Hostel"
      hint="Wards, rooms, and occupancy"
      actions={<KitButton onClick={() => setCreating(true)}>New ward</KitButton>}
    >
      <dl className={styles.figures} aria-label="Hostel figures">
        {(
          [
            ['Wards', figureOnceRead(wardsRead, figures.wards)],
            ['Rooms', figureOnceRead(wardsRead, figures.rooms)],
            ['Occupancy', figureOnceRead(wardsRead, figures.occupancy)],
            // Only the server counts these: while it is being asked, or cannot be (offline),
            // it has not said 0.
            ['Maintenance', figureOnceRead(!stats.loading, figures.maintenance ?? UNKNOWN)],
            ['Duties today', figureOnceRead(!stats.loading, figures.duties ?? UNKNOWN)],
          ] as const
        ).map(([label, value]) => (
          <div key={label} className={styles.figure}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      {wards.loading && !wards.firstReadDone ? (
        <p className={styles.empty}>Loading wards…</p>
      ) : wards.error ? (
        <p className={styles.empty} role="alert">
          {wards.error}
        </p>
      ) : wards.items.length === 0 ? (
        <p className={styles.empty}>No wards yet</p>
      ) : (
        <ul className={listStyles.grid} aria-label="Wards">
          {wards.items.map((w) => (
            <li key={w.id}>
              <button
                type="button"
                className={listStyles.card}
                onClick={() => navigate(`/admin/assets/hostel/${w.id}`)}
              >
                <span className={listStyles.head}>
                  <span className={listStyles.name}>{w.name}</span>
                  <KitBadge tone="info">
                    {`${w.currentOccupancy ?? 0}/${w.totalCapacity ?? 0}`}
                  </KitBadge>
                </span>
                <span className={styles.meta}>
                  {sexLabel(w.sex)}
                  {wardenText(w.warden)}
                  {roomsText(Number(w.totalRooms) || 0)}
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
      {creating ? (
        <NewWardDialog
          school={school}
          onClose={() => setCreating(false)}
          onCreated={() => {
            void wards.reload();
            if (school && online) void stats.refetch().catch(() => undefined);
          }}
        />
      ) : null}
    </KitPage>
  );
}
