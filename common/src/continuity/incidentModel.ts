import {
  CONTINUITY_KIND_LABELS,
  type ContinuityKind,
  type ContinuityLogKind,
  type ContinuityPhase,
  type ContinuityStatus,
} from '../config/continuity';
import {
  buildIncidentChecklist,
  type ContinuityChecklistItem,
  type ContinuityTemplateEntry,
} from './buildIncidentChecklist';

// One continuity incident as both the local store and the server's answers hold it, and the
// changes the administrator's computer makes to it offline. Every change is a pure function of
// the record read afresh, so two quick actions never build on the same stale copy.

export interface ContinuityLogEntry {
  id: string;
  kind: ContinuityLogKind;
  text: string;
  byName: string;
  deviceAt: string;
  receivedAt?: string | null;
  writtenOffline?: boolean | null;
}

export interface ContinuityAffected {
  classSections: string[];
  staff: string[];
  devices: string[];
  classSectionNames?: string[];
  staffPeople?: { id: string; name: string }[];
}

export interface ContinuityIncident {
  id: string;
  schoolId?: string | null;
  kinds: string[];
  kindLabels: string[];
  title: string;
  status: ContinuityStatus;
  statusLabel?: string;
  startedAt: string;
  startedByName: string | null;
  recoveringAt: string | null;
  closedAt: string | null;
  closedByName: string | null;
  summary: string | null;
  openRecoveryItems?: number;
  version?: number;
  updatedAt?: string;
  affected: ContinuityAffected;
  checklist: ContinuityChecklistItem[];
  log: ContinuityLogEntry[];
}

/** Every local entry, tick and status change is written under this name. */
export const LOCAL_AUTHOR = 'Admin';
const LATE_MS = 120_000;

const listOf = <T>(v: unknown): T[] => (Array.isArray(v) ? (v as T[]) : []);
const orNull = <T>(v: T | undefined | null): T | null => (v === undefined ? null : v);

export const kindLabelsOf = (kinds: readonly string[]) =>
  kinds.map((k) => CONTINUITY_KIND_LABELS[k as ContinuityKind] ?? k);

/** A record as read from the store or the server, with every list in place. */
export function normaliseIncident(raw: Record<string, unknown>): ContinuityIncident {
  const affected = (raw.affected && typeof raw.affected === 'object' ? raw.affected : {}) as Record<
    string,
    unknown
  >;
  const kinds = listOf<string>(raw.kinds);
  return {
    ...(raw as unknown as ContinuityIncident),
    kinds,
    kindLabels: kindLabelsOf(kinds),
    checklist: listOf<ContinuityChecklistItem>(raw.checklist),
    log: listOf<ContinuityLogEntry>(raw.log),
    affected: {
      ...affected,
      classSections: listOf<string>(affected.classSections),
      staff: listOf<string>(affected.staff),
      devices: listOf<string>(affected.devices),
    },
  };
}

/** A local id: a random UUID where the platform has one. */
export function localId(now: number = Date.now()): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  return uuid ?? `local_${now}_${Math.random().toString(36).slice(2)}`;
}

/** "Gate phone, , Office PC " → ["Gate phone", "Office PC"]. */
export const splitDevices = (text: string) =>
  text
    .split(',')
    .map((d) => d.trim())
    .filter(Boolean);

/** Logged on one clock and received on another more than two minutes apart. */
export function isLateEntry(entry: Pick<ContinuityLogEntry, 'deviceAt' | 'receivedAt'>): boolean {
  if (!entry.deviceAt || !entry.receivedAt) return false;
  const gap = Date.parse(entry.receivedAt) - Date.parse(entry.deviceAt);
  return Number.isFinite(gap) && Math.abs(gap) > LATE_MS;
}

/** The page trusts the server's own flag where it sent one. */
export const shownAsLate = (entry: ContinuityLogEntry) =>
  typeof entry.writtenOffline === 'boolean' ? entry.writtenOffline : isLateEntry(entry);

export const recoveryItemsLeft = (incident: Pick<ContinuityIncident, 'checklist'>) =>
  incident.checklist.filter((i) => i.phase === 'RECOVERY' && !i.done).length;

/** The fields a saved record carries, missing values as null. */
function savedShape(incident: ContinuityIncident, schoolId: string | null) {
  return {
    id: incident.id,
    schoolId: incident.schoolId ?? schoolId,
    kinds: incident.kinds,
    title: incident.title,
    status: incident.status,
    startedAt: incident.startedAt,
    startedByName: orNull(incident.startedByName),
    recoveringAt: orNull(incident.recoveringAt),
    closedAt: orNull(incident.closedAt),
    closedByName: orNull(incident.closedByName),
    summary: orNull(incident.summary),
    affected: incident.affected,
    checklist: incident.checklist,
    log: incident.log,
  };
}

export type SavedIncident = ReturnType<typeof savedShape>;

export interface StartInput {
  kinds: string[];
  title?: string;
  note?: string;
  devices?: string[];
}

const entry = (kind: ContinuityLogKind, text: string, at: string): ContinuityLogEntry => ({
  id: localId(),
  kind,
  text,
  byName: LOCAL_AUTHOR,
  deviceAt: at,
});

export function startedIncident(
  input: StartInput,
  template: readonly ContinuityTemplateEntry[] | null,
  schoolId: string | null,
  now: Date,
) {
  const at = now.toISOString();
  const note = (input.note ?? '').trim();
  const log = [entry('STATUS', `${LOCAL_AUTHOR} started the incident.`, at)];
  if (note) log.push(entry('NOTE', note, at));
  return {
    ...savedShape(
      {
        id: localId(now.getTime()),
        schoolId,
        kinds: input.kinds,
        kindLabels: [],
        title: (input.title ?? '').trim() || kindLabelsOf(input.kinds).join(', '),
        status: 'ACTIVE',
        startedAt: at,
        startedByName: LOCAL_AUTHOR,
        recoveringAt: null,
        closedAt: null,
        closedByName: null,
        summary: null,
        affected: { classSections: [], staff: [], devices: input.devices ?? [] },
        checklist: buildIncidentChecklist(input.kinds, template),
        log,
      },
      schoolId,
    ),
    version: 1,
  };
}

export function withNote(
  incident: ContinuityIncident,
  text: string,
  kind: ContinuityLogKind,
  schoolId: string | null,
  now: Date,
): SavedIncident {
  const log = [...incident.log, entry(kind, text, now.toISOString())];
  return savedShape({ ...incident, log }, schoolId);
}

export function withTick(
  incident: ContinuityIncident,
  key: string,
  done: boolean,
  note: string | null | undefined,
  schoolId: string | null,
  now: Date,
): SavedIncident {
  const at = now.toISOString();
  const checklist = incident.checklist.map((i) =>
    i.key !== key
      ? i
      : {
          ...i,
          done,
          doneAt: done ? at : null,
          doneByName: done ? LOCAL_AUTHOR : null,
          note: note === undefined ? i.note : note,
          changedAt: at,
        },
  );
  return savedShape({ ...incident, checklist }, schoolId);
}

/** An item added by hand to one incident: no kind, no link, not yet ticked. */
export const addedItem = (
  label: string,
  phase: ContinuityPhase,
  id: string,
): ContinuityChecklistItem => ({
  key: `added:${id}`,
  label,
  phase,
  kind: null,
  link: null,
  done: false,
  doneAt: null,
  doneByName: null,
  note: null,
  changedAt: null,
});

export function withItem(
  incident: ContinuityIncident,
  label: string,
  phase: ContinuityPhase,
  schoolId: string | null,
): SavedIncident {
  const item = addedItem(label, phase, localId());
  return savedShape({ ...incident, checklist: [...incident.checklist, item] }, schoolId);
}

export function withStatus(
  incident: ContinuityIncident,
  status: 'RECOVERING' | 'CLOSED',
  summary: string | null | undefined,
  schoolId: string | null,
  now: Date,
): SavedIncident {
  const at = now.toISOString();
  const closing = status === 'CLOSED';
  const text = closing
    ? `${LOCAL_AUTHOR} closed the incident.`
    : `${LOCAL_AUTHOR} marked the incident over; recovery started.`;
  return savedShape(
    {
      ...incident,
      status,
      recoveringAt: incident.recoveringAt ?? at,
      closedAt: closing ? at : null,
      closedByName: closing ? LOCAL_AUTHOR : null,
      summary: (summary ?? '').trim() || incident.summary || null,
      log: [...incident.log, entry('STATUS', text, at)],
    },
    schoolId,
  );
}

export interface UpdateInput {
  title?: string;
  kinds?: string[];
  affected?: ContinuityAffected;
}

export function withUpdate(
  incident: ContinuityIncident,
  input: UpdateInput,
  template: readonly ContinuityTemplateEntry[] | null,
  schoolId: string | null,
): SavedIncident {
  const kinds = input.kinds?.length ? input.kinds : incident.kinds;
  const added = kinds.filter((k) => !incident.kinds.includes(k));
  const taken = incident.checklist.map((i) => i.key);
  return savedShape(
    {
      ...incident,
      title: (input.title ?? '').trim() || incident.title,
      kinds,
      affected: input.affected ?? incident.affected,
      checklist: [...incident.checklist, ...buildIncidentChecklist(added, template, taken)],
    },
    schoolId,
  );
}
