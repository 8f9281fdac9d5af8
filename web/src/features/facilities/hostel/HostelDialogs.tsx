// The administrator's hostel dialogs: a new ward, a room in a ward, a bed for a student and a
// room's photos. Ward, room and bed changes need the server; photos are saved offline first.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { ALLOCATE_ROOM, CREATE_ROOM, CREATE_WARD, UPDATE_ROOM } from '../api/hostelDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import styles from '../components/AssetForm.module.css';
import { ImageListField } from '../components/ImageListField';
import { bedsOf, SEXES, sexLabel, withPhoto, type RoomRow } from './hostelRules';
import { useHostelChange } from './useHostelChange';

export function NewWardDialog({
  school,
  onClose,
  onCreated,
}: {
  school: string | null;
  onClose: () => void;
  onCreated: () => void;
}) {
  const change = useHostelChange();
  const [name, setName] = useState('');
  const [sex, setSex] = useState('MIXED');
  const [saving, setSaving] = useState(false);
  const save = async () => {
    setSaving(true);
    const done = await change(
      CREATE_WARD,
      { input: { name: name.trim(), sex, description: '', school } },
      { failed: 'Could not create the ward.', done: `${name.trim()} created` },
      ['wards'],
    );
    setSaving(false);
    if (done) {
      onClose();
      onCreated();
    }
  };
  return (
    <KitModal
      title="New ward"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Create ward"
      savingLabel="Creating…"
      canSave={name.trim() !== ''}
    >
      <div className={styles.stack}>
        <KitField label="Name *">
          <KitInput value={name} onChange={(e) => setName(e.target.value)} />
        </KitField>
        <KitField label="Occupancy">
          <KitSelect
            value={sex}
            options={SEXES.map((s) => [s, sexLabel(s)] as const)}
            onChange={(e) => setSex(e.target.value)}
          />
        </KitField>
      </div>
    </KitModal>
  );
}

export function AddRoomDialog({
  school,
  ward,
  onClose,
  onCreated,
}: {
  school: string | null;
  ward: { id: string; name?: string | null };
  onClose: () => void;
  onCreated: () => void;
}) {
  const change = useHostelChange();
  const [roomNumber, setRoomNumber] = useState('');
  const [floor, setFloor] = useState('');
  const [capacity, setCapacity] = useState('4');
  const [saving, setSaving] = useState(false);
  const save = async () => {
    setSaving(true);
    const number = roomNumber.trim();
    const done = await change(
      CREATE_ROOM,
      {
        input: {
          roomNumber: number,
          floor: floor.trim(),
          capacity: bedsOf(capacity),
          ward: ward.id,
          school,
        },
      },
      { failed: 'Could not create the room.', done: `Room ${number} created` },
      ['rooms'],
    );
    setSaving(false);
    if (done) {
      onClose();
      onCreated();
    }
  };
  return (
    <KitModal
      title={`New room in ${ward.name ?? ''}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Create room"
      savingLabel="Creating…"
      canSave={roomNumber.trim() !== ''}
    >
      <div className={styles.stack}>
        <KitField label="Room number *">
          <KitInput value={roomNumber} onChange={(e) => setRoomNumber(e.target.value)} />
        </KitField>
        <KitField label="Floor">
          <KitInput value={floor} onChange={(e) => setFloor(e.target.value)} />
        </KitField>
        <KitField label="Capacity">
          <KitInput
            type="number"
            min={1}
            value={capacity}
            onChange={(e) => setCapacity(e.target.value)}
          />
        </KitField>
      </div>
    </KitModal>
  );
}

export function AllocateDialog({
  school,
  room,
  onClose,
  onAllocated,
}: {
  school: string | null;
  room: RoomRow;
  onClose: () => void;
  onAllocated: () => void;
}) {
  const change = useHostelChange();
  const [student, setStudent] = useState('');
  const [saving, setSaving] = useState(false);
  const save = async () => {
    setSaving(true);
    const done = await change(
      ALLOCATE_ROOM,
      { input: { school, room: room.id, student: student.trim() } },
      { failed: 'Could not allocate this room.', done: 'Room allocated' },
      ['room_allocations', 'rooms'],
    );
    setSaving(false);
    if (done) {
      onClose();
      onAllocated();
    }
  };
  return (
    <KitModal
      title={`Allocate room ${room.roomNumber ?? ''}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Allocate"
      canSave={student.trim() !== ''}
    >
      <KitField label="Student ID">
        <KitInput
          placeholder="Student record ID"
          value={student}
          onChange={(e) => setStudent(e.target.value)}
        />
      </KitField>
    </KitModal>
  );
}

export function RoomPhotosDialog({
  room,
  onClose,
  onSaved,
}: {
  room: RoomRow;
  onClose: () => void;
  onSaved: () => void;
}) {
  const client = useApolloClient();
  const online = useIsOnline();
  const { save } = useOfflineSave({ store: 'rooms', reload: onSaved });
  const [images, setImages] = useState<string[]>(room.images ?? []);
  const [busy, setBusy] = useState(false);

  const keep = async (next: string[], message: string) => {
    setBusy(true);
    const saved = await save({
      mutate: () =>
        mutateOrThrow(client, UPDATE_ROOM, { input: { id: room.id, images: next } }).then(
          (data) => ({ data }),
        ),
      pickRecord: (data) => {
        const answer = data.updateRoom as Record<string, unknown> | null | undefined;
        if (!answer) return null;
        return {
          id: room.id,
          wardId: room.wardId,
          roomNumber: answer.roomNumber ?? room.roomNumber,
          images: answer.images ?? next,
        };
      },
      localRecord: { id: room.id, wardId: room.wardId, roomNumber: room.roomNumber, images: next },
      successMessage: message,
    });
    setBusy(false);
    if (saved) setImages(next);
  };

  const add = (ref: string) => {
    const next = withPhoto(images, ref);
    if (next) void keep(next, 'Photo added');
  };
  const remove = (ref: string) =>
    void keep(
      images.filter((i) => i !== ref),
      'Photo removed',
    );

  return (
    <KitModal title={`Room ${room.roomNumber ?? ''} photos (${images.length})`} onClose={onClose}>
      <div className={styles.stack}>
        {images.length === 0 ? <p className={styles.note}>No photos yet</p> : null}
        {!online ? (
          <p className={styles.note} role="status">
            You&apos;re offline — photo changes are saved locally and will sync when you&apos;re
            back online.
          </p>
        ) : null}
        <ImageListField
          images={images}
          heading="Add room photo"
          folder="hostel"
          removeLabel="Remove photo"
          busy={busy}
          onAdd={add}
          onRemove={remove}
        />
      </div>
    </KitModal>
  );
}
