// The facility pages' view of one facility: what is sent, what is kept locally from the server,
// and which copy a page shows when both the local view and the server have spoken.
import { counted } from '@tvh/common/naming/counted';
import { titleCase } from '@tvh/common/naming/textCase';
import { bookableStatus, withoutEmpty } from '../facilityRules';

type Data = Record<string, unknown>;

/** The fields of a server copy kept in the local store. */
const KEPT_FIELDS = [
  'id',
  'name',
  'description',
  'type',
  'capacity',
  'location',
  'group',
  'status',
  'isAvailable',
  'shared',
  'features',
  'images',
] as const;

/** The server's facility as the local row: only the kept fields, and only those it sent. */
export function facilityForDB(record: Data): Data | null {
  if (!record || typeof record.id !== 'string' || !record.id) return null;
  const row: Data = {};
  for (const key of KEPT_FIELDS) if (record[key] !== undefined) row[key] = record[key];
  return row;
}

export interface FacilityDraft {
  name: string;
  type: string;
  capacity: string;
  location: string;
  group: string;
  status: string;
  shared: boolean;
  description: string;
  features: string[];
  images: string[];
}

export const EMPTY_FACILITY: FacilityDraft = {
  name: '',
  type: '',
  capacity: '',
  location: '',
  group: '',
  status: 'AVAILABLE',
  shared: false,
  description: '',
  features: [],
  images: [],
};

const typedCapacity = (text: string) => (text.trim() === '' ? undefined : Number(text));

/** What the new page sends: a new facility is always open for booking. */
export function newFacilityInput(draft: FacilityDraft, school: string | null): Data {
  return withoutEmpty({
    school,
    name: draft.name,
    description: draft.description,
    type: draft.type,
    capacity: typedCapacity(draft.capacity),
    location: draft.location,
    group: draft.group,
    status: draft.status,
    shared: draft.shared,
    isAvailable: true,
    features: draft.features,
    images: draft.images,
  });
}

/** The details a profile save sends; empty texts and an empty capacity keep the server's. */
export function profileChanges(draft: FacilityDraft): Data {
  return withoutEmpty({
    name: draft.name,
    description: draft.description,
    type: draft.type,
    capacity: typedCapacity(draft.capacity),
    location: draft.location,
    group: draft.group,
    shared: draft.shared,
  });
}

/** A status change also says whether the facility can be booked. */
export const statusChange = (status: string) => ({ status, isAvailable: bookableStatus(status) });

/** The edit form's start: the facility's own values as typed texts. */
export function draftOf(f: Data): FacilityDraft {
  const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));
  return {
    name: text(f.name),
    type: text(f.type),
    capacity: text(f.capacity),
    location: text(f.location),
    group: text(f.group ?? f.groupName),
    status: text(f.status) || 'AVAILABLE',
    shared: f.shared === true || f.shared === 1,
    description: text(f.description),
    features: listOf(f.features).map(String),
    images: listOf(f.images).map(String),
  };
}

export function listOf(value: unknown): unknown[] {
  if (Array.isArray(value)) return value;
  if (typeof value === 'string' && value.startsWith('[')) {
    try {
      const parsed: unknown = JSON.parse(value);
      return Array.isArray(parsed) ? parsed : [];
    } catch {
      return [];
    }
  }
  return [];
}

const present = (v: unknown) => v !== null && v !== undefined;
const serverList = (server: Data | null, key: string) =>
  server && Array.isArray(server[key]) ? (server[key] as unknown[]) : null;

const PLAIN = ['id', 'name', 'description', 'type', 'capacity', 'location', 'status'] as const;

export interface ShownFacility {
  id: string;
  name: string;
  description: unknown;
  type: unknown;
  capacity: unknown;
  location: unknown;
  status: unknown;
  isAvailable: boolean;
  shared: boolean;
  deleted: boolean;
  group: unknown;
  schoolName: string;
  images: string[];
  features: string[];
  availability: Data[];
  fixedBookings: Data[];
  bookings: Data[];
  bookingCount: number;
  maintenanceLogs: Data[];
  openMaintenanceCount: number;
  updatedAt: unknown;
}

/**
 * The facility as the page shows it: each plain field from the server when it has a value, else
 * the local one; lists from the server, else local; counts and maintenance from the local view.
 */
export function shownFacility(local: Data | null, server: Data | null): ShownFacility | null {
  if (!local && !server) return null;
  const l = local ?? {};
  const s = server ?? {};
  const pick = (key: string) => (present(s[key]) ? s[key] : l[key]);
  const plain = Object.fromEntries(PLAIN.map((k) => [k, pick(k)])) as Data;
  const bookings = serverList(server, 'bookings') ?? listOf(l.upcomingBookings);
  const school = (s.school ?? l.school) as { name?: unknown } | null | undefined;
  const flag = (v: unknown) => v === true || v === 1;
  const localCount = l.bookingCount;
  return {
    ...(plain as Pick<ShownFacility, (typeof PLAIN)[number]>),
    id: String(plain.id ?? ''),
    name: String(plain.name ?? ''),
    isAvailable: flag(pick('isAvailable')),
    shared: flag(pick('shared')),
    deleted: flag(pick('_deleted')),
    group: present(s.group) ? s.group : (l.groupName ?? l.group),
    schoolName: school && present(school.name) ? String(school.name) : '',
    images: (serverList(server, 'images') ?? listOf(l.images)).map(String),
    features: (serverList(server, 'features') ?? listOf(l.features)).map(String),
    availability: (serverList(server, 'facilityAvailability') ??
      listOf(l.facilityAvailability)) as Data[],
    fixedBookings: (serverList(server, 'fixedBookings') ?? listOf(l.fixedBookings)) as Data[],
    bookings: bookings as Data[],
    bookingCount: present(localCount) && local ? Number(localCount) : bookings.length,
    maintenanceLogs: listOf(l.maintenanceLogs) as Data[],
    openMaintenanceCount: Number(l.openMaintenanceCount ?? 0),
    updatedAt: pick('updatedAt'),
  };
}

const periodsWord = (n: number) => counted(n, 'period');

/** One day of the weekly availability: its name and how many periods are open. */
export function availabilityLine(day: Data): string {
  return `${titleCase(String(day.day ?? ''))} · ${periodsWord(listOf(day.availablePeriods).length)}`;
}

/** A recurring booking's first line: the day, the period and, when timed, the hours. */
export function fixedBookingWhen(b: Data): string {
  const period = present(b.period) && b.period !== '' ? String(b.period) : '—';
  const timed = b.timeStart && b.timeEnd ? ` · ${String(b.timeStart)}–${String(b.timeEnd)}` : '';
  return `${titleCase(String(b.day ?? ''))} · Period ${period}${timed}`;
}

/** A recurring booking's second line: what it is, then the subject, teacher and class known. */
export function fixedBookingWhat(b: Data): string {
  const subject = (b.subject as Data | null)?.name;
  const teacher = b.teacher as Data | null;
  const teacherName = teacher
    ? [teacher.firstName, teacher.lastName].filter(Boolean).join(' ')
    : '';
  const className = ((b.class as Data | null)?.class as Data | null)?.name;
  const head = b.event || b.type || 'Booking';
  return [head, subject, teacherName, className]
    .filter((part) => part !== null && part !== undefined && part !== '')
    .map(String)
    .join(' · ');
}
