// The hostel staff screen: wards, rooms and who sleeps where, read from and changed on the
// server only. Staff never see the administrator's local copies.
import { useQuery, type DocumentNode } from '@apollo/client';
import { ArrowLeft, Plus } from 'lucide-react';
import { useState } from 'react';
import {
  ALLOCATE_ROOM,
  CREATE_ROOM,
  CREATE_WARD,
  HOSTEL_ALLOCATIONS,
  HOSTEL_ROOMS,
  HOSTEL_WARDS,
  VACATE_ROOM,
} from '../api/hostelDocuments';
import {
  confirmAction,
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitPage,
  KitSelect,
  KitTable,
  PersonPicker,
  useSchoolId,
  type KitColumn,
  type PickedPerson,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import type { StaffRole } from '@/ui/permissions';
import styles from '../components/AssetForm.module.css';
import { FRESH_READ } from '../components/freshRead';
import { useDialogSave } from '../components/useDialogSave';
import { bedsOf, fullName, hasFreeBed, SEXES } from '../hostel/hostelRules';

const HINT = 'Wards, rooms and who sleeps where. Needs an internet connection.';

interface StaffWard {
  id: string;
  name: string;
  sex?: string | null;
  totalCapacity?: number | null;
  currentOccupancy?: number | null;
}
interface StaffRoom {
  id: string;
  roomNumber: string;
  floor?: string | null;
  capacity?: number | null;
  currentOccupancy?: number | null;
}
interface StaffAllocation {
  id: string;
  dateAllocated?: string | null;
  room?: { id: string } | null;
  student?: { id: string; firstName?: string | null; lastName?: string | null } | null;
}

const bedsText = (occupied: unknown, capacity: unknown) =>
  `${Number(occupied) || 0} of ${Number(capacity) || 0} taken`;

const sentence = (value: unknown) => {
  const text = String(value ?? '').toLowerCase();
  return text.charAt(0).toUpperCase() + text.slice(1);
};

function useHostelStaffChange() {
  const send = useToastedMutation();
  return async (mutation: DocumentNode, variables: Record<string, unknown>, done: string) =>
    (await send(mutation, variables, done)) !== null;
}

export function HostelScreen({ role }: { role: StaffRole }) {
  const school = useSchoolId(role === 'teacher' ? 'teacher' : 'non-teaching-staff');
  const [ward, setWard] = useState<StaffWard | null>(null);
  if (ward) return <WardRooms ward={ward} school={school} onBack={() => setWard(null)} />;
  return <WardList school={school} onOpen={setWard} />;
}

function WardList({ school, onOpen }: { school: string | null; onOpen: (w: StaffWard) => void }) {
  const change = useHostelStaffChange();
  const [adding, setAdding] = useState(false);
  const list = useQuery(HOSTEL_WARDS, {
    variables: { input: { school, limit: 100 } },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });
  const save = async (draft: { name: string; sex: string }) => {
    const sent = await change(
      CREATE_WARD,
      { input: { school, name: draft.name.trim(), sex: draft.sex } },
      'Ward added',
    );
    if (sent) void list.refetch();
    return sent;
  };
  const columns: KitColumn<StaffWard>[] = [
    { head: 'Ward', cell: (w) => <strong>{w.name}</strong> },
    { head: 'For', cell: (w) => sentence(w.sex) },
    { head: 'Beds', cell: (w) => bedsText(w.currentOccupancy, w.totalCapacity) },
    {
      head: '',
      cell: (w) => (
        <KitButton kind="ghost" onClick={() => onOpen(w)}>
          Open
        </KitButton>
      ),
    },
  ];
  return (
    <KitPage
      title="Hostel"
      hint={HINT}
      actions={
        <KitButton onClick={() => setAdding(true)}>
          <Plus size={16} aria-hidden /> New ward
        </KitButton>
      }
    >
      <KitTable
        columns={columns}
        rows={list.data?.wards?.items ?? []}
        state={{ loading: list.loading, error: list.error }}
        empty="No wards yet."
      />
      {adding ? <NewWardStaffDialog onSave={save} onClose={() => setAdding(false)} /> : null}
    </KitPage>
  );
}

function NewWardStaffDialog({
  onSave,
  onClose,
}: {
  onSave: (d: { name: string; sex: string }) => Promise<boolean>;
  onClose: () => void;
}) {
  const { draft, set, saving, save } = useDialogSave({ name: '', sex: 'MIXED' }, onSave, onClose);
  return (
    <KitModal
      title="New ward"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={draft.name.trim() !== ''}
    >
      <div className={styles.stack}>
        <KitField label="Name">
          <KitInput value={draft.name} onChange={(e) => set({ name: e.target.value })} />
        </KitField>
        <KitField label="For">
          <KitSelect
            value={draft.sex}
            options={SEXES}
            onChange={(e) => set({ sex: e.target.value })}
          />
        </KitField>
      </div>
    </KitModal>
  );
}

type Editing = { kind: 'room' } | { kind: 'bed'; room: StaffRoom } | null;

function WardRooms({
  ward,
  school,
  onBack,
}: {
  ward: StaffWard;
  school: string | null;
  onBack: () => void;
}) {
  const change = useHostelStaffChange();
  const [editing, setEditing] = useState<Editing>(null);
  const rooms = useQuery(HOSTEL_ROOMS, {
    variables: { input: { school, ward: ward.id, limit: 200 } },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });
  const allocations = useQuery(HOSTEL_ALLOCATIONS, {
    variables: { input: { school, ward: ward.id, status: 'ACTIVE', limit: 500 } },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });
  const reread = (sent: boolean) => {
    if (sent) {
      void rooms.refetch();
      void allocations.refetch();
    }
    return sent;
  };
  const inRoom = (room: string) =>
    (allocations.data?.roomAllocations?.items ?? []).filter((a) => a.room?.id === room);

  const addRoom = async (draft: { roomNumber: string; capacity: string }) =>
    reread(
      await change(
        CREATE_ROOM,
        {
          input: {
            school,
            ward: ward.id,
            roomNumber: draft.roomNumber.trim(),
            capacity: bedsOf(draft.capacity),
          },
        },
        'Room added',
      ),
    );

  const giveBed = async (room: StaffRoom, student: PickedPerson | null) =>
    reread(
      await change(
        ALLOCATE_ROOM,
        { input: { school, room: room.id, student: student?.id ?? '' } },
        'Bed given',
      ),
    );

  const vacate = async (a: StaffAllocation) => {
    const name = fullName(a.student) || 'this student';
    if (!(await confirmAction(`Take ${name} out of the room?`, { confirmLabel: 'Vacate' }))) return;
    reread(await change(VACATE_ROOM, { input: { id: a.id } }, 'Bed freed'));
  };

  const columns: KitColumn<StaffRoom>[] = [
    {
      head: 'Room',
      cell: (r) => (
        <div className={styles.stack}>
          <strong>{r.roomNumber}</strong>
          {r.floor ? <span className={styles.sub}>{`Floor ${r.floor}`}</span> : null}
        </div>
      ),
    },
    {
      head: 'Beds',
      cell: (r) => (
        <KitBadge tone={hasFreeBed(r.currentOccupancy, r.capacity) ? 'ok' : 'bad'}>
          {bedsText(r.currentOccupancy, r.capacity)}
        </KitBadge>
      ),
    },
    {
      head: 'Students',
      cell: (r) => (
        <div className={styles.stack}>
          {inRoom(r.id).map((a) => (
            <div key={a.id} className={styles.chips}>
              <span>{fullName(a.student)}</span>
              {a.dateAllocated ? (
                <span className={styles.sub}>{`since ${formatDate(a.dateAllocated)}`}</span>
              ) : null}
              <KitButton kind="ghost" onClick={() => void vacate(a)}>
                Vacate
              </KitButton>
            </div>
          ))}
        </div>
      ),
    },
    {
      head: '',
      cell: (r) =>
        hasFreeBed(r.currentOccupancy, r.capacity) ? (
          <KitButton kind="ghost" onClick={() => setEditing({ kind: 'bed', room: r })}>
            Give a bed
          </KitButton>
        ) : null,
    },
  ];

  return (
    <KitPage
      title={`Hostel: ${ward.name}`}
      hint={HINT}
      actions={
        <>
          <KitButton kind="ghost" onClick={onBack}>
            <ArrowLeft size={16} aria-hidden /> All wards
          </KitButton>
          <KitButton onClick={() => setEditing({ kind: 'room' })}>
            <Plus size={16} aria-hidden /> Add a room
          </KitButton>
        </>
      }
    >
      <KitTable
        columns={columns}
        rows={rooms.data?.rooms?.items ?? []}
        state={{ loading: rooms.loading, error: rooms.error ?? allocations.error }}
        empty="This ward has no rooms yet."
      />
      {editing?.kind === 'room' ? (
        <NewRoomStaffDialog
          wardName={ward.name}
          onSave={addRoom}
          onClose={() => setEditing(null)}
        />
      ) : null}
      {editing?.kind === 'bed' ? (
        <GiveBedDialog
          room={editing.room}
          onSave={(student) => giveBed(editing.room, student)}
          onClose={() => setEditing(null)}
        />
      ) : null}
    </KitPage>
  );
}

function NewRoomStaffDialog({
  wardName,
  onSave,
  onClose,
}: {
  wardName: string;
  onSave: (d: { roomNumber: string; capacity: string }) => Promise<boolean>;
  onClose: () => void;
}) {
  const { draft, set, saving, save } = useDialogSave(
    { roomNumber: '', capacity: '4' },
    onSave,
    onClose,
  );
  return (
    <KitModal
      title={`New room in ${wardName}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      canSave={draft.roomNumber.trim() !== ''}
    >
      <div className={styles.stack}>
        <KitField label="Room number">
          <KitInput
            value={draft.roomNumber}
            onChange={(e) => set({ roomNumber: e.target.value })}
          />
        </KitField>
        <KitField label="Beds">
          <KitInput
            type="number"
            min={1}
            value={draft.capacity}
            onChange={(e) => set({ capacity: e.target.value })}
          />
        </KitField>
      </div>
    </KitModal>
  );
}

function GiveBedDialog({
  room,
  onSave,
  onClose,
}: {
  room: StaffRoom;
  onSave: (student: PickedPerson | null) => Promise<boolean>;
  onClose: () => void;
}) {
  const { draft, set, saving, save } = useDialogSave<{ student: PickedPerson | null }>(
    { student: null },
    (d) => onSave(d.student),
    onClose,
  );
  return (
    <KitModal
      title={`Give a bed in room ${room.roomNumber}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Give bed"
      canSave={!!draft.student}
    >
      <PersonPicker
        label="Student"
        kind="STUDENT"
        value={draft.student}
        onChange={(student) => set({ student })}
      />
    </KitModal>
  );
}
