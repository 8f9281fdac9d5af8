// The "Assign Duty" form: its empty state, when it may be saved, and what it sends.
import type { ProofKey } from './dutyFormat';

export type DutyKind = 'once' | 'weekly';

export interface DutyForm {
  kind: DutyKind;
  staff: string;
  title: string;
  description: string;
  dutyType: string;
  location: string;
  date: string;
  weekdays: string[];
  startDate: string;
  endDate: string;
  startTime: string;
  endTime: string;
  proof: Record<ProofKey, boolean>;
  permissions: string[];
  supervisor: string;
}

export const EMPTY_DUTY: DutyForm = {
  kind: 'once',
  staff: '',
  title: '',
  description: '',
  dutyType: 'GENERAL',
  location: '',
  date: '',
  weekdays: [],
  startDate: '',
  endDate: '',
  startTime: '',
  endTime: '',
  proof: { location: true, postCode: false, photo: false, supervisorSignOff: false },
  permissions: [],
  supervisor: '',
};

export const needsSupervisor = (f: DutyForm) => f.proof.supervisorSignOff && !f.supervisor;

export function canSaveDuty(f: DutyForm): boolean {
  if (!f.staff || !f.title.trim() || needsSupervisor(f)) return false;
  if (f.kind === 'once') return !!f.date;
  return !!f.startDate && !!f.endDate && f.weekdays.length > 0 && !!f.startTime && !!f.endTime;
}

/** The input of `CreateStaffDuty` or `CreateDutyAssignment`. */
export function dutyInput(f: DutyForm, schoolId: string | null): Record<string, unknown> {
  const common: Record<string, unknown> = {
    staff: f.staff,
    title: f.title.trim(),
    ...(f.description.trim() ? { description: f.description.trim() } : {}),
    dutyType: f.dutyType,
    ...(f.location.trim() ? { location: f.location.trim() } : {}),
    ...(f.startTime ? { startTime: f.startTime } : {}),
    ...(f.endTime ? { endTime: f.endTime } : {}),
    ...(f.supervisor ? { supervisor: f.supervisor } : {}),
    proof: f.proof,
  };
  if (f.kind === 'once')
    return {
      ...common,
      ...(schoolId ? { school: schoolId } : {}),
      date: `${f.date}T00:00:00.000Z`,
    };
  return {
    ...common,
    weekdays: f.weekdays,
    startDate: f.startDate,
    endDate: f.endDate,
    permissions: f.permissions,
  };
}
