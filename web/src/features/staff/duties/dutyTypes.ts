// The duty and weekly duty as the server's fragments give them.
import type { DutyProof } from './dutyFormat';

export interface DutyPerson {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  staffType?: string | null;
  [field: string]: unknown;
}

export interface Evidence {
  at?: string | null;
  methods?: string[] | null;
  distanceM?: number | null;
}

export interface StaffDuty {
  id: string;
  title?: string | null;
  description?: string | null;
  dutyType?: string | null;
  location?: string | null;
  date?: string | null;
  startTime?: string | null;
  endTime?: string | null;
  status?: string | null;
  report?: string | null;
  late?: boolean | null;
  assignment?: { id?: string | null } | null;
  proof?: DutyProof | null;
  startEvidence?: Evidence | null;
  endEvidence?: Evidence | null;
  evidencePhotos?: Array<{ url?: string | null; receivedAt?: string | null }> | null;
  review?: { verdict?: string | null; at?: string | null; note?: string | null } | null;
  supervisor?: DutyPerson | null;
  staff?: DutyPerson | null;
}

export interface DutyAssignment {
  id: string;
  title?: string | null;
  location?: string | null;
  weekdays?: string[] | null;
  startDate?: string | null;
  endDate?: string | null;
  startTime?: string | null;
  endTime?: string | null;
  isActive?: boolean | null;
  permissions?: string[] | null;
  proof?: DutyProof | null;
  staff?: DutyPerson | null;
  supervisor?: DutyPerson | null;
}
