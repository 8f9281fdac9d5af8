// What the transport pages show and send, and the fleet map's rules, as plain functions.
import { counted } from '@tvh/common/naming/counted';
import { fullName as personFullName } from '@tvh/common/naming/personName';

export const VEHICLE_STATUSES = [
  'AVAILABLE',
  'IN_SERVICE',
  'UNDER_MAINTENANCE',
  'RETIRED',
] as const;
export const ASSIGNMENT_ROLES = ['DRIVER', 'CONDUCTOR', 'ATTENDANT', 'SUPERVISOR'] as const;

export type Tone = 'ok' | 'warn' | 'bad' | 'info' | 'muted';

/** The administrator's chip colours, by status. */
const VEHICLE_COLOURS: Record<string, string> = {
  AVAILABLE: 'green',
  IN_SERVICE: 'teal',
  UNDER_MAINTENANCE: 'amber',
  RETIRED: 'red',
};
const TRIP_COLOURS: Record<string, string> = {
  IN_PROGRESS: 'amber',
  COMPLETED: 'green',
  CANCELLED: 'red',
};
export const vehicleColour = (status: unknown) => VEHICLE_COLOURS[String(status)] ?? 'grey';
export const tripColour = (status: unknown) => TRIP_COLOURS[String(status)] ?? 'grey';

/** The staff screen's badge tones. */
const VEHICLE_TONES: Record<string, Tone> = {
  AVAILABLE: 'ok',
  IN_SERVICE: 'ok',
  UNDER_MAINTENANCE: 'warn',
  RETIRED: 'muted',
};
export const vehicleTone = (status: unknown): Tone => VEHICLE_TONES[String(status)] ?? 'muted';

/** Each word capitalised: UNDER_MAINTENANCE → "Under Maintenance". */
export function words(value: unknown): string {
  return String(value ?? '')
    .toLowerCase()
    .split(/[_\s]+/)
    .filter(Boolean)
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join(' ');
}

/** Sentence case for the staff screen: UNDER_MAINTENANCE → "Under maintenance". */
export function sentence(value: unknown): string {
  const text = String(value ?? '')
    .toLowerCase()
    .replace(/_/g, ' ');
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export interface Person {
  id?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  role?: string | null;
}
/** A person's name as the other screens show it: records often hold it in lower case. */
export const fullName = (p: Person | null | undefined) => personFullName(p);

export interface Position {
  latitude: number;
  longitude: number;
  description: string;
}

const isFiniteNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

/**
 * A position from a location given as an object or as JSON text: only when both latitude and
 * longitude are finite numbers. A number written as text is not a position.
 */
export function positionOf(location: unknown): Position | null {
  let value = location;
  if (typeof value === 'string') {
    try {
      value = JSON.parse(value);
    } catch {
      return null;
    }
  }
  if (!value || typeof value !== 'object' || Array.isArray(value)) return null;
  const { latitude, longitude, description } = value as Record<string, unknown>;
  if (!isFiniteNumber(latitude) || !isFiniteNumber(longitude)) return null;
  return {
    latitude,
    longitude,
    description: typeof description === 'string' ? description : '',
  };
}

export interface Movement {
  id: string;
  event?: string | null;
  timestampVal?: string | null;
  location?: unknown;
}

export interface TrailPoint {
  at: string;
  position: Position;
}

const timeOf = (v: unknown) => {
  const t = typeof v === 'string' ? Date.parse(v) : NaN;
  return Number.isFinite(t) ? t : NaN;
};

/** Local calendar day of a time, to put reports of one day together. */
const dayOf = (t: number) => {
  const d = new Date(t);
  return `${d.getFullYear()}-${d.getMonth()}-${d.getDate()}`;
};

/**
 * The latest movement with a position, and the trail that leads to it (oldest first): since
 * the current trip's start while travelling, else the latest report's day, else that report.
 */
export function locationTrail(
  movements: readonly Movement[],
  tripStart: string | null | undefined,
): { latest: (Movement & { position: Position }) | null; trail: TrailPoint[] } {
  const placed = movements
    .map((m) => ({ ...m, position: positionOf(m.location), t: timeOf(m.timestampVal) }))
    .filter(
      (m): m is Movement & { position: Position; t: number } =>
        m.position !== null && Number.isFinite(m.t),
    )
    .sort((a, b) => b.t - a.t);
  const latest = placed[0];
  if (!latest) return { latest: null, trail: [] };
  const start = timeOf(tripStart);
  let chosen = Number.isFinite(start) ? placed.filter((m) => m.t >= start) : [];
  if (chosen.length === 0) chosen = placed.filter((m) => dayOf(m.t) === dayOf(latest.t));
  if (chosen.length === 0) chosen = [latest];
  const trail = [...chosen]
    .reverse()
    .map((m) => ({ at: m.timestampVal as string, position: m.position }));
  return { latest, trail };
}

export interface MapMarker {
  id: string;
  label: string;
  sublabel: string;
  position: Position;
  moving: boolean;
  timestamp: string | null;
  onOpen?: () => void;
}

export type LatLng = [number, number];

export const TRAIL_STYLE = { color: '#0d9488', weight: 4, opacity: 0.7 } as const;
export const PIN_SIZE = 22;
export const POPUP_OFFSET = 12;

/** How the map frames its points: nothing, one point at zoom 15, or all fitted. */
export type MapView =
  | { kind: 'none' }
  | { kind: 'centre'; at: LatLng; zoom: number }
  | { kind: 'fit'; points: LatLng[]; padding: number; maxZoom: number };

export function mapPoints(markers: readonly MapMarker[], trail: readonly TrailPoint[]): LatLng[] {
  return [
    ...markers.map((m) => [m.position.latitude, m.position.longitude] as LatLng),
    ...trail.map((p) => [p.position.latitude, p.position.longitude] as LatLng),
  ];
}

export function mapView(points: readonly LatLng[]): MapView {
  const distinct = [...new Map(points.map((p) => [p.join(','), p])).values()];
  if (distinct.length === 0) return { kind: 'none' };
  if (distinct.length === 1) return { kind: 'centre', at: distinct[0], zoom: 15 };
  return { kind: 'fit', points: distinct, padding: 40, maxZoom: 16 };
}

/** The map starts at its first point, zoom 14. */
export const START_ZOOM = 14;

/** A trail draws a line only with more than one point. */
export const trailLine = (trail: readonly TrailPoint[]): LatLng[] | null =>
  trail.length > 1 ? trail.map((p) => [p.position.latitude, p.position.longitude]) : null;

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const two = (n: number) => String(n).padStart(2, '0');

/** "Reported 5 Mar, 14:07", from the computer's own clock. */
export function reportedText(timestamp: unknown): string {
  const t = timeOf(timestamp);
  if (!Number.isFinite(t)) return '';
  const d = new Date(t);
  return `Reported ${d.getDate()} ${MONTHS[d.getMonth()]}, ${two(d.getHours())}:${two(d.getMinutes())}`;
}

export const notShownText = (n: number) =>
  `${counted(n, 'vehicle')} not shown (no GPS position reported yet).`;

export interface VehicleRow {
  id: string;
  name?: string | null;
  registrationNumber?: string | null;
  route?: string | null;
  status?: string | null;
  seatingCapacity?: number | null;
  odometerReading?: number | null;
  lastInspectionDate?: string | null;
  activeDriver?: Person | null;
  activeAssignments?: Person[] | null;
  lastKnownLocation?: {
    latitude?: unknown;
    longitude?: unknown;
    description?: string | null;
    event?: string | null;
    timestamp?: string | null;
  } | null;
  currentTrip?: { id: string; route?: string | null; startTime?: string | null } | null;
  completedTripCount?: number | null;
  openMaintenanceCount?: number | null;
}

export const vehicleLabel = (v: VehicleRow) => v.name || v.registrationNumber || '';

/** "<plate> · <route> · Driver: <name>" or " · No driver assigned". */
export function vehicleLine(v: VehicleRow): string {
  const driver = fullName(v.activeDriver);
  return [
    v.registrationNumber ?? '',
    v.route ? ` · ${v.route}` : '',
    driver ? ` · Driver: ${driver}` : ' · No driver assigned',
  ].join('');
}

/** The fleet map's markers: listed vehicles that have reported a position. */
export function fleetMarkers(
  vehicles: readonly VehicleRow[],
  open: (id: string) => void,
): { markers: MapMarker[]; unplaced: number } {
  const markers: MapMarker[] = [];
  for (const v of vehicles) {
    const position = positionOf(v.lastKnownLocation);
    if (!position) continue;
    const driver = fullName(v.activeDriver);
    markers.push({
      id: v.id,
      label: vehicleLabel(v),
      sublabel: driver ? `Driver: ${driver}` : (v.registrationNumber ?? ''),
      position,
      moving: !!v.currentTrip,
      timestamp: v.lastKnownLocation?.timestamp ?? null,
      onOpen: () => open(v.id),
    });
  }
  return { markers, unplaced: vehicles.length - markers.length };
}

/** The dashboard's figures, counted here when the server gave none. */
export function fleetFigures(vehicles: readonly VehicleRow[]) {
  const count = (status: string) => vehicles.filter((v) => v.status === status).length;
  return {
    totalVehicles: vehicles.length,
    availableVehicles: count('AVAILABLE'),
    inServiceVehicles: count('IN_SERVICE'),
    underMaintenanceVehicles: count('UNDER_MAINTENANCE'),
    activeTrips: vehicles.filter((v) => !!v.currentTrip).length,
  };
}

export function matchesSearch(v: VehicleRow, search: string): boolean {
  const needle = search.trim().toLowerCase();
  if (!needle) return true;
  return [v.name, v.registrationNumber, v.route].some((f) =>
    String(f ?? '')
      .toLowerCase()
      .includes(needle),
  );
}

export interface VehicleDraft {
  name: string;
  registrationNumber: string;
  seatingCapacity: string;
  status: string;
  route: string;
  odometerReading: string;
  lastInspectionDate: string;
  description: string;
}

/** The form's input, or the first thing to fix. */
export function vehicleInput(
  d: VehicleDraft,
): { ok: true; input: Record<string, unknown> } | { ok: false; error: string } {
  if (!d.name.trim() || !d.registrationNumber.trim())
    return { ok: false, error: "Enter the vehicle's name and registration number." };
  const seats = Number(d.seatingCapacity);
  if (!d.seatingCapacity.trim() || !Number.isFinite(seats) || seats < 1)
    return { ok: false, error: 'Enter how many seats the vehicle has.' };
  const odometer = d.odometerReading.trim() === '' ? null : Number(d.odometerReading);
  return {
    ok: true,
    input: {
      name: d.name.trim(),
      registrationNumber: d.registrationNumber.trim().toUpperCase(),
      seatingCapacity: Math.floor(seats),
      route: d.route.trim(),
      status: d.status,
      lastInspectionDate: /^\d{4}-\d{2}-\d{2}$/.test(d.lastInspectionDate)
        ? `${d.lastInspectionDate}T00:00:00.000Z`
        : null,
      odometerReading: odometer !== null && Number.isFinite(odometer) ? odometer : null,
      description: d.description.trim(),
    },
  };
}

/** A number of kilometres as "12,345 km". */
export const kmText = (v: unknown) =>
  typeof v === 'number' && Number.isFinite(v) ? `${Math.round(v).toLocaleString('en-US')} km` : '—';

/** A trip's distance: end less start, never below 0, when both are known. */
export function tripDistance(start: unknown, end: unknown): number | null {
  if (!isFiniteNumber(start) || !isFiniteNumber(end)) return null;
  return Math.max(end - start, 0);
}
