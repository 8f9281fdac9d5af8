// What the hostel pages show and send, as plain rules the pages and their tests share.
import { counted } from '@tvh/common/naming/counted';
import { fullName as personFullName } from '@tvh/common/naming/personName';

export type Sex = 'MALE' | 'FEMALE' | 'MIXED';
export const SEXES: readonly Sex[] = ['MALE', 'FEMALE', 'MIXED'];
const SEX_LABELS: Record<string, string> = { MALE: 'Male', FEMALE: 'Female', MIXED: 'Mixed' };

export interface Person {
  id?: string | null;
  firstName?: string | null;
  lastName?: string | null;
}

export interface WardRow {
  id: string;
  name?: string | null;
  sex?: string | null;
  status?: string | null;
  description?: string | null;
  warden?: Person | null;
  totalRooms?: number | null;
  totalCapacity?: number | null;
  currentOccupancy?: number | null;
}

export interface Occupant {
  id: string;
  studentId?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  dateAllocated?: string | null;
}

export interface RoomRow {
  id: string;
  wardId?: string | null;
  roomNumber?: string | null;
  floor?: string | null;
  capacity?: number | null;
  status?: string | null;
  images?: string[] | null;
  currentOccupancy?: number | null;
  occupants?: Occupant[] | null;
  openMaintenanceCount?: number | null;
}

export interface HostelStats {
  totalWards?: number | null;
  totalRooms?: number | null;
  totalCapacity?: number | null;
  currentOccupancy?: number | null;
  openMaintenanceCount?: number | null;
  scheduledDutiesToday?: number | null;
}

export const sexLabel = (sex: unknown) => SEX_LABELS[String(sex ?? '')] ?? SEX_LABELS.MIXED;

/** A person's name as the other screens show it: records often hold it in lower case. */
export const fullName = (p: Person | null | undefined) => personFullName(p);

/** " · Warden: Ada Obi" or " · No warden assigned". */
export function wardenText(warden: Person | null | undefined): string {
  const name = fullName(warden);
  return name ? ` · Warden: ${name}` : ' · No warden assigned';
}

export const roomsText = (n: number) => ` · ${counted(n, 'room')}`;

/** Each word of a status with a capital: UNDER_MAINTENANCE → "Under Maintenance". */
export function statusWords(value: unknown): string {
  return String(value ?? '')
    .toLowerCase()
    .split('_')
    .filter(Boolean)
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join(' ');
}

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : Number(v) || 0);

export const hasFreeBed = (occupied: unknown, capacity: unknown) => num(occupied) < num(capacity);

/** The administrator's "Allocate": an available room with a bed free. */
export const canAllocate = (room: RoomRow) =>
  room.status === 'AVAILABLE' && hasFreeBed(room.currentOccupancy, room.capacity);

/** Beds typed in a form: a whole number from 1, else 1. */
export function bedsOf(typed: string): number {
  const n = Math.floor(Number(typed));
  return Number.isFinite(n) && n >= 1 ? n : 1;
}

export const openIssuesText = (n: number) => counted(n, 'open issue');

/**
 * The dashboard's figures: the server's when it gave them, else summed over the wards. Open
 * maintenance and today's duties only the server counts: without its answer they are unknown
 * (null), never 0.
 */
export function hostelFigures(stats: HostelStats | null | undefined, wards: WardRow[]) {
  const sum = (pick: (w: WardRow) => unknown) => wards.reduce((s, w) => s + num(pick(w)), 0);
  const occupied = stats?.currentOccupancy ?? sum((w) => w.currentOccupancy);
  const capacity = stats?.totalCapacity ?? sum((w) => w.totalCapacity);
  return {
    wards: stats?.totalWards ?? wards.length,
    rooms: stats?.totalRooms ?? sum((w) => w.totalRooms),
    occupancy: `${occupied}/${capacity}`,
    maintenance: stats ? (stats.openMaintenanceCount ?? 0) : null,
    duties: stats ? (stats.scheduledDutiesToday ?? 0) : null,
  };
}

/** A photo list with one more link, unless it already holds it. */
export function withPhoto(images: readonly string[], ref: string): string[] | null {
  const link = ref.trim();
  if (!link || images.includes(link)) return null;
  return [...images, link];
}
