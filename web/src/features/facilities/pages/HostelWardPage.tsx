// One ward with its rooms and who sleeps in each, read from this computer. Rooms and beds change
// through the server; the page then brings the changed stores back and reads them again.
import { useState } from 'react';
import { Link, useParams } from 'react-router-dom';
import { VACATE_ROOM } from '../api/hostelDocuments';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitBadge, KitButton, KitPage, labelWithCount, useSchoolId } from '@/ui/kit';
import listStyles from '../components/AssetList.module.css';
import { AddRoomDialog, AllocateDialog, RoomPhotosDialog } from '../hostel/HostelDialogs';
import styles from '../hostel/Hostel.module.css';
import {
  canAllocate,
  fullName,
  openIssuesText,
  sexLabel,
  statusWords,
  wardenText,
  type RoomRow,
  type WardRow,
} from '../hostel/hostelRules';
import { useHostelChange } from '../hostel/useHostelChange';

type Open =
  | { kind: 'room' }
  | { kind: 'allocate'; room: RoomRow }
  | { kind: 'photos'; room: RoomRow }
  | null;

export function HostelWardPage() {
  const { id = '' } = useParams();
  const school = useSchoolId('admin');
  const change = useHostelChange();
  const [open, setOpen] = useState<Open>(null);
  const wards = useLoadFromDB<WardRow & Record<string, unknown>>({
    store: 'wards_with_details',
    filters: { id },
    pageSize: 1,
  });
  const rooms = useLoadFromDB<RoomRow & Record<string, unknown>>({
    store: 'rooms_with_details',
    filters: { wardId: id },
    pageSize: 500,
  });
  const ward = wards.items[0];
  const reread = () => {
    void wards.reload();
    void rooms.reload();
  };

  const vacate = async (allocation: string) => {
    const done = await change(
      VACATE_ROOM,
      { input: { id: allocation } },
      { failed: 'Could not vacate this allocation.', done: 'Room vacated' },
      ['room_allocations', 'rooms'],
    );
    if (done) reread();
  };

  const back = (
    <Link to="/admin/assets/hostel" className={styles.back}>
      Hostel
    </Link>
  );

  if (!ward) {
    return (
      <KitPage title="Hostel">
        {back}
        <p className={styles.empty}>
          {wards.firstReadDone ? 'This ward was not found.' : 'Loading ward…'}
        </p>
      </KitPage>
    );
  }

  const sorted = [...rooms.items].sort((a, b) =>
    String(a.roomNumber ?? '').localeCompare(String(b.roomNumber ?? ''), undefined, {
      numeric: true,
    }),
  );

  return (
    <KitPage
      title={ward.name ?? ''}
      hint={
        <>
          {sexLabel(ward.sex)}
          {wardenText(ward.warden)}
          {ward.status === 'CLOSED' ? ' · Closed' : ''}
        </>
      }
      actions={
        <>
          <KitBadge tone="info">{`${ward.currentOccupancy ?? 0}/${ward.totalCapacity ?? 0}`}</KitBadge>
          <KitButton onClick={() => setOpen({ kind: 'room' })}>Add room</KitButton>
        </>
      }
    >
      {back}
      {ward.description ? <p>{ward.description}</p> : null}
      <h2>{labelWithCount('Rooms', sorted.length, rooms.firstReadDone)}</h2>
      {sorted.length === 0 ? (
        <p className={styles.empty}>
          {rooms.firstReadDone ? 'No rooms in this ward yet' : 'Loading rooms…'}
        </p>
      ) : (
        <ul className={listStyles.grid} aria-label="Rooms">
          {sorted.map((room) => (
            <li key={room.id}>
              <RoomCard
                room={room}
                onPhotos={() => setOpen({ kind: 'photos', room })}
                onAllocate={() => setOpen({ kind: 'allocate', room })}
                onVacate={(allocation) => void vacate(allocation)}
              />
            </li>
          ))}
        </ul>
      )}
      {open?.kind === 'room' ? (
        <AddRoomDialog
          school={school}
          ward={ward}
          onClose={() => setOpen(null)}
          onCreated={reread}
        />
      ) : null}
      {open?.kind === 'allocate' ? (
        <AllocateDialog
          school={school}
          room={open.room}
          onClose={() => setOpen(null)}
          onAllocated={reread}
        />
      ) : null}
      {open?.kind === 'photos' ? (
        <RoomPhotosDialog room={open.room} onClose={() => setOpen(null)} onSaved={reread} />
      ) : null}
    </KitPage>
  );
}

function RoomCard({
  room,
  onPhotos,
  onAllocate,
  onVacate,
}: {
  room: RoomRow;
  onPhotos: () => void;
  onAllocate: () => void;
  onVacate: (allocation: string) => void;
}) {
  const images = room.images ?? [];
  const issues = Number(room.openMaintenanceCount) || 0;
  return (
    <article className={styles.roomCard} aria-label={`Room ${room.roomNumber ?? ''}`}>
      <button type="button" className={styles.cover} title="Room photos" onClick={onPhotos}>
        {images.length ? <img src={images[0]} alt="" /> : 'Add photos'}
      </button>
      {images.length > 1 ? <span className={styles.meta}>{`${images.length} photos`}</span> : null}
      <strong>
        {room.roomNumber}
        {room.floor ? ` · Floor ${room.floor}` : ''}
      </strong>
      <span className={styles.meta}>{statusWords(room.status)}</span>
      <span>{`${room.currentOccupancy ?? 0}/${room.capacity ?? 0} occupied`}</span>
      {issues > 0 ? <span className={styles.meta}>{openIssuesText(issues)}</span> : null}
      {room.occupants?.length ? (
        <ul className={styles.occupants} aria-label="Occupants">
          {room.occupants.map((o) => (
            <li key={o.id} className={styles.occupant}>
              <span>{fullName(o)}</span>
              <KitButton kind="ghost" onClick={() => onVacate(o.id)}>
                Vacate
              </KitButton>
            </li>
          ))}
        </ul>
      ) : null}
      {canAllocate(room) ? <KitButton onClick={onAllocate}>Allocate</KitButton> : null}
    </article>
  );
}
