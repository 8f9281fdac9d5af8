// The gate-officer search: every typed word must occur in "<first> <last>".
export interface GateStaff {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  staffType?: string | null;
  isGateOfficer?: boolean | null;
  onGateDuty?: boolean | null;
}

export function gateMatches(staff: readonly GateStaff[], search: string): GateStaff[] {
  const words = search.trim().toLowerCase().split(/\s+/).filter(Boolean);
  return staff.filter((s) => {
    const name = `${s.firstName ?? ''} ${s.lastName ?? ''}`.toLowerCase();
    return words.every((w) => name.includes(w));
  });
}
