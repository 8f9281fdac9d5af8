// The kinds of continuity incident, their built-in checklist and the labels every screen shows.
// Plain data: the settings panel, the incident pages and the devserver's template read it.

export const CONTINUITY_KINDS = ['INTERNET', 'POWER', 'STAFF_SHORTAGE', 'DEVICE', 'OTHER'] as const;
export type ContinuityKind = (typeof CONTINUITY_KINDS)[number];

export const CONTINUITY_KIND_LABELS: Readonly<Record<ContinuityKind, string>> = {
  INTERNET: 'No internet',
  POWER: 'Power cut',
  STAFF_SHORTAGE: 'Staff shortage',
  DEVICE: 'Device problem',
  OTHER: 'Other',
};

export type ContinuityStatus = 'ACTIVE' | 'RECOVERING' | 'CLOSED';
export const CONTINUITY_STATUS_LABELS: Readonly<Record<ContinuityStatus, string>> = {
  ACTIVE: 'Going on',
  RECOVERING: 'Recovering',
  CLOSED: 'Closed',
};
export const CONTINUITY_STATUS_TONES: Readonly<Record<ContinuityStatus, 'bad' | 'warn' | 'ok'>> = {
  ACTIVE: 'bad',
  RECOVERING: 'warn',
  CLOSED: 'ok',
};

export const CONTINUITY_PHASES = ['DURING', 'RECOVERY'] as const;
export type ContinuityPhase = (typeof CONTINUITY_PHASES)[number];
export const CONTINUITY_PHASE_LABELS: Readonly<Record<ContinuityPhase, string>> = {
  DURING: 'During the incident',
  RECOVERY: 'Recovery',
};

export const CONTINUITY_LOG_KINDS = ['NOTE', 'DECISION', 'CHECK', 'STATUS'] as const;
export type ContinuityLogKind = (typeof CONTINUITY_LOG_KINDS)[number];
export const CONTINUITY_LOG_KIND_LABELS: Readonly<Record<ContinuityLogKind, string>> = {
  NOTE: 'Note',
  DECISION: 'Decision',
  CHECK: 'Check',
  STATUS: 'Status',
};

export type ContinuityLink =
  | 'SYNC_CENTRE'
  | 'BACKUP_RESTORE'
  | 'ATTENDANCE'
  | 'STAFF_ATTENDANCE'
  | 'GATE_LOG'
  | 'CONTROL_ROOM';

export const CONTINUITY_LINK_ROUTES: Readonly<
  Record<ContinuityLink, { route: string; label: string }>
> = {
  SYNC_CENTRE: { route: '/admin/sync', label: 'Open the Sync Centre' },
  BACKUP_RESTORE: { route: '/admin/settings', label: 'Settings: Backup & Restore' },
  ATTENDANCE: { route: '/admin/attendance/students', label: 'Open student attendance' },
  STAFF_ATTENDANCE: { route: '/admin/attendance/staff', label: 'Open staff attendance' },
  GATE_LOG: { route: '/admin/attendance/reports', label: 'Open attendance reports' },
  CONTROL_ROOM: { route: '/admin/control-room', label: 'Open the Control Room' },
};

export interface ContinuityChecklistDefinition {
  kind: ContinuityKind;
  key: string;
  phase: ContinuityPhase;
  link: ContinuityLink | null;
  label: string;
}

const item = (
  kind: ContinuityKind,
  key: string,
  phase: ContinuityPhase,
  link: ContinuityLink | null,
  label: string,
): ContinuityChecklistDefinition => ({ kind, key, phase, link, label });

export const CONTINUITY_CHECKLIST: readonly ContinuityChecklistDefinition[] = [
  item(
    'INTERNET',
    'internet.registers_desktop',
    'DURING',
    'ATTENDANCE',
    'Keep marking registers on the desktop (they are saved on the computer)',
  ),
  item(
    'INTERNET',
    'internet.paper_registers',
    'DURING',
    null,
    'Use paper registers where no computer is available, and keep them for entry later',
  ),
  item(
    'INTERNET',
    'internet.tell_staff',
    'DURING',
    null,
    "Tell staff the staff app and online screens won't work for now",
  ),
  item(
    'INTERNET',
    'internet.gate_paper',
    'DURING',
    null,
    "Record gate arrivals on paper if the gate phone can't send scans",
  ),
  item('INTERNET', 'internet.enter_paper', 'RECOVERY', 'ATTENDANCE', 'Enter the paper registers'),
  item(
    'INTERNET',
    'internet.sync_all',
    'RECOVERY',
    null,
    'Open TVH on every computer so each one sends its changes',
  ),
  item(
    'INTERNET',
    'internet.sync_centre',
    'RECOVERY',
    'SYNC_CENTRE',
    "Check the Sync Centre on each computer for changes the server didn't take",
  ),
  item(
    'INTERNET',
    'internet.gate_check',
    'RECOVERY',
    'GATE_LOG',
    "Check the day's gate scans arrived",
  ),
  item(
    'POWER',
    'power.generator_log',
    'DURING',
    null,
    'Note when the generator started and how much fuel is left',
  ),
  item(
    'POWER',
    'power.shutdown',
    'DURING',
    null,
    'Shut computers down properly before the backup power runs out',
  ),
  item(
    'POWER',
    'power.paper_registers',
    'DURING',
    null,
    'Use paper registers while computers are off',
  ),
  item(
    'POWER',
    'power.devices_safe',
    'RECOVERY',
    null,
    'Note which devices were shut down safely and which lost power',
  ),
  item(
    'POWER',
    'power.check_database',
    'RECOVERY',
    null,
    'Open TVH on each computer and check its records open normally',
  ),
  item(
    'POWER',
    'power.restore_backup',
    'RECOVERY',
    'BACKUP_RESTORE',
    "If a computer's records won't open, restore its latest backup",
  ),
  item('POWER', 'power.enter_paper', 'RECOVERY', 'ATTENDANCE', 'Enter the paper registers'),
  item(
    'POWER',
    'power.sync_centre',
    'RECOVERY',
    'SYNC_CENTRE',
    'Check the Sync Centre for changes waiting to send',
  ),
  item(
    'STAFF_SHORTAGE',
    'staff.who_is_away',
    'DURING',
    'STAFF_ATTENDANCE',
    'Record which staff are away today',
  ),
  item(
    'STAFF_SHORTAGE',
    'staff.cover_plans',
    'DURING',
    'STAFF_ATTENDANCE',
    "Plan cover for each absent teacher's lessons",
  ),
  item(
    'STAFF_SHORTAGE',
    'staff.merge_classes',
    'DURING',
    null,
    'Decide which classes are combined or supervised if there is no cover',
  ),
  item(
    'STAFF_SHORTAGE',
    'staff.duties',
    'DURING',
    null,
    'Check gate, break and dismissal duties are still covered',
  ),
  item(
    'STAFF_SHORTAGE',
    'staff.tell_parents',
    'DURING',
    null,
    'Decide whether parents need to be told of any change to the day',
  ),
  item(
    'STAFF_SHORTAGE',
    'staff.missed_lessons',
    'RECOVERY',
    'CONTROL_ROOM',
    'List the lessons that were not taught, to catch up later',
  ),
  item('DEVICE', 'device.which', 'DURING', null, 'Record which devices are not working'),
  item(
    'DEVICE',
    'device.unsent',
    'DURING',
    'SYNC_CENTRE',
    'Check whether a broken computer had changes not yet sent',
  ),
  item(
    'DEVICE',
    'device.other_computer',
    'DURING',
    null,
    'Move the work to another computer and sign in there',
  ),
  item(
    'DEVICE',
    'device.restore',
    'RECOVERY',
    'BACKUP_RESTORE',
    'Restore the latest backup on the repaired or replacement computer',
  ),
  item(
    'DEVICE',
    'device.sync_centre',
    'RECOVERY',
    'SYNC_CENTRE',
    'Check the Sync Centre once it is back online',
  ),
  item(
    'OTHER',
    'other.decide',
    'DURING',
    null,
    'Decide who is in charge and how staff will be told',
  ),
  item('OTHER', 'other.records', 'DURING', null, 'Keep a note of any records written on paper'),
  item('OTHER', 'other.enter_records', 'RECOVERY', null, 'Enter the records written on paper'),
];

export const isContinuityKind = (v: unknown): v is ContinuityKind =>
  typeof v === 'string' && (CONTINUITY_KINDS as readonly string[]).includes(v);
