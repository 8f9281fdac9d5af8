// One equipment item for its pages: which copy is shown when the local view and the server have
// both spoken, what a profile save and a new unit send, and how a reported issue is kept.
import { counted } from '@tvh/common/naming/counted';
import { listOf } from '../facility/facilityRecord';
import { typedNumber, withoutEmpty } from '../facilityRules';

type Data = Record<string, unknown>;

export interface ShownUnit {
  id: string;
  label: string;
  status: string;
  condition: string;
  location: string;
  serialNumber: string;
  image: string;
  useCount: number;
  lastUsed: unknown;
  openMaintenanceCount: number;
  maintenanceLogs: Data[];
}

export interface ShownEquipment {
  id: string;
  name: string;
  description: unknown;
  type: unknown;
  quantity: unknown;
  isGrouped: boolean;
  schoolName: string;
  images: string[];
  units: ShownUnit[];
  totalUnits: number;
  availableUnits: number;
  inUseUnits: number;
  underMaintenanceUnits: number;
}

const present = (v: unknown) => v !== null && v !== undefined;
const flag = (v: unknown) => v === true || v === 1;
const textOf = (v: unknown) => (present(v) ? String(v) : '');

const isOpen = (log: Data) => log.status !== 'RESOLVED';

/** A unit as shown: a local unit takes its logs from the server's copy of the same unit. */
function shownUnit(unit: Data, serverLogs: Data[] | null): ShownUnit {
  const logs = serverLogs ?? (listOf(unit.maintenanceLogs) as Data[]);
  return {
    id: textOf(unit.id),
    label: textOf(unit.label),
    status: textOf(unit.status),
    condition: textOf(unit.condition),
    location: textOf(unit.location),
    serialNumber: textOf(unit.serialNumber),
    image: textOf(unit.image),
    useCount: Number(unit.assignmentCount ?? 0),
    lastUsed: unit.lastAssignedAt ?? unit.lastUsed ?? null,
    openMaintenanceCount: present(unit.openMaintenanceCount)
      ? Number(unit.openMaintenanceCount)
      : logs.filter(isOpen).length,
    maintenanceLogs: logs,
  };
}

const countWhere = (units: Data[], test: (u: Data) => boolean) => units.filter(test).length;

/**
 * The item as its page shows it: plain fields from the server when not null, else local; the
 * local units when there are any, else the server's; the counts from the local view, else
 * counted from the server's units.
 */
export function shownEquipment(local: Data | null, server: Data | null): ShownEquipment | null {
  if (!local && !server) return null;
  const l = local ?? {};
  const s = server ?? {};
  const pick = (key: string) => (present(s[key]) ? s[key] : l[key]);
  const localUnits = listOf(l.units) as Data[];
  const serverUnits = listOf(s.units) as Data[];
  const logsById = new Map(serverUnits.map((u) => [textOf(u.id), listOf(u.maintenanceLogs)]));
  const units = localUnits.length ? localUnits : serverUnits;
  const fromLocal = local !== null && localUnits.length > 0;
  const count = (key: string, test: (u: Data) => boolean) =>
    fromLocal && present(l[key]) ? Number(l[key]) : countWhere(units, test);
  const school = (s.school ?? l.school) as { name?: unknown } | null | undefined;
  const serverImages = Array.isArray(s.images) ? (s.images as unknown[]) : null;
  return {
    id: textOf(pick('id')),
    name: textOf(pick('name')),
    description: pick('description'),
    type: pick('type'),
    quantity: pick('quantity'),
    isGrouped: flag(pick('isGrouped')),
    schoolName: school && present(school.name) ? String(school.name) : '',
    images: (serverImages ?? listOf(l.images)).map(String),
    units: units.map((u) => shownUnit(u, (logsById.get(textOf(u.id)) as Data[]) ?? null)),
    totalUnits: count('totalUnits', () => true),
    availableUnits: count('availableUnits', (u) => flag(u.isAvailable)),
    inUseUnits: count('inUseUnits', (u) => u.status === 'IN_USE'),
    underMaintenanceUnits: count('underMaintenanceUnits', (u) => u.status === 'UNDER_MAINTENANCE'),
  };
}

/** What the unit card says of open issues, or nothing when there are none. */
export function openIssuesText(n: number): string {
  if (n <= 0) return '';
  return counted(n, 'open maintenance issue');
}

/** A log line on a unit card. */
export const logLine = (log: Data) => `${textOf(log.issue)} (${textOf(log.status)})`;

/** The first logs a unit card shows. */
export const UNIT_LOGS_SHOWN = 2;

export interface EquipmentProfile {
  name: string;
  type: string;
  quantity: string;
  isGrouped: boolean;
  description: string;
}

export function profileOf(row: Data): EquipmentProfile {
  return {
    name: textOf(row.name),
    type: textOf(row.type),
    quantity: textOf(row.quantity),
    isGrouped: flag(row.isGrouped),
    description: textOf(row.description),
  };
}

/** A profile save: empty texts and an empty quantity keep what the server has. */
export function profileChanges(p: EquipmentProfile): Data {
  return withoutEmpty({
    name: p.name,
    description: p.description,
    type: p.type,
    quantity: typedNumber(p.quantity),
    isGrouped: p.isGrouped,
  });
}

export interface NewUnitDraft {
  label: string;
  serialNumber: string;
  location: string;
  image: string;
}

export const EMPTY_UNIT: NewUnitDraft = { label: '', serialNumber: '', location: '', image: '' };

/** A unit added on the edit page: available at once, empty fields left out. */
export function newUnitInput(draft: NewUnitDraft, parent: string): Data {
  return {
    parent,
    ...withoutEmpty({
      label: draft.label.trim(),
      serialNumber: draft.serialNumber,
      location: draft.location,
      image: draft.image,
    }),
    status: 'AVAILABLE',
    isAvailable: true,
  };
}

/** The issue reported on a unit, as sent to the server. */
export function maintenanceReport(unitId: string, issue: string): Data {
  return { ref: { id: unitId, model: 'EquipmentUnit' }, issue: issue.trim(), status: 'PENDING' };
}

/** The unit as it stands once an issue is reported on it. */
export const unitUnderMaintenance = (unitId: string) => ({
  id: unitId,
  status: 'UNDER_MAINTENANCE',
  isAvailable: false,
});
