// The choices of a non-teaching staff member's role and supervision.
export const STAFF_DEPARTMENTS = [
  'ADMINISTRATION',
  'FINANCE',
  'LIBRARY',
  'LABORATORY',
  'HEALTH',
  'SECURITY',
  'MAINTENANCE',
  'TRANSPORT',
  'HOSTEL',
  'CAFETERIA',
  'IT',
] as const;

export const SHIFTS = ['MORNING', 'AFTERNOON', 'NIGHT', 'ROTATING'] as const;

export interface StaffBrief {
  id?: unknown;
  firstName?: unknown;
  lastName?: unknown;
  staffType?: unknown;
}

/** "<first> <last>", with " (Teacher)" for teachers. */
export function supervisorLabel(p: StaffBrief): string {
  const name = `${String(p.firstName ?? '')} ${String(p.lastName ?? '')}`.trim();
  return /teacher/i.test(String(p.staffType ?? '')) ? `${name} (Teacher)` : name;
}
