// Which of two class timetables should keep a teacher both book in one slot: the one already
// holding the slot, unless statuses or a second double booking of its room say otherwise.

type Plain = Record<string, unknown>;

export interface ConflictSide {
  timeStart?: string | null;
  timeEnd?: string | null;
  sourceTimetable?: { id: string; status?: string | null } | null;
  classSection?: {
    id: string;
    section?: string | null;
    class?: { id?: string; name?: string | null } | null;
  } | null;
  subject?: { id: string; name?: string | null } | null;
  facility?: { id: string; name?: string | null } | null;
}

export interface ConflictSlot {
  day: string;
  period: number;
  detectedAt?: string | null;
  existing: ConflictSide;
  incoming: ConflictSide;
}

export interface ConflictRecord {
  id: string;
  syncStatus?: string | null;
  teacher: { id: string; firstName?: string | null; lastName?: string | null } | null;
  conflictSlots: ConflictSlot[];
}

export interface KeeperSuggestion {
  recommended: 'existing' | 'incoming' | null;
  confidence: 'high' | 'medium' | null;
  reasons: string[];
}

const WEIGHTS: Record<string, number> = { APPROVED: 3, PENDING: 0, DISAPPROVED: -3 };
const weight = (side: ConflictSide) => WEIGHTS[String(side.sourceTimetable?.status ?? '')] ?? 0;

function statusReason(label: string, side: ConflictSide): string | null {
  const status = side.sourceTimetable?.status;
  if (status === 'APPROVED') return `${label} booking is already APPROVED.`;
  if (status === 'DISAPPROVED')
    return `${label} booking was DISAPPROVED — unlikely to be the right claim.`;
  return null;
}

/** Whether some other side in the same day and period puts another class in the same room. */
function roomDoubleBooked(
  side: ConflictSide,
  slot: ConflictSlot,
  queue: readonly ConflictRecord[],
): boolean {
  const room = side.facility?.id;
  if (!room) return false;
  for (const record of queue)
    for (const other of record.conflictSlots) {
      if (other.day !== slot.day || other.period !== slot.period) continue;
      for (const candidate of [other.existing, other.incoming]) {
        if (candidate === side) continue;
        if (candidate.facility?.id !== room) continue;
        if ((candidate.classSection?.id ?? null) !== (side.classSection?.id ?? null)) return true;
      }
    }
  return false;
}

export function suggestConflictKeeper(
  slot: ConflictSlot,
  queue: readonly ConflictRecord[],
): KeeperSuggestion {
  let existing = 1 + weight(slot.existing);
  let incoming = weight(slot.incoming);
  const reasons = [
    statusReason('Existing', slot.existing),
    statusReason('Incoming', slot.incoming),
  ].filter((r): r is string => !!r);
  if (roomDoubleBooked(slot.existing, slot, queue)) {
    existing -= 3;
    reasons.push(
      `Existing booking's facility (${slot.existing.facility?.name || 'unknown'}) is also double-booked elsewhere at the same time.`,
    );
  }
  if (roomDoubleBooked(slot.incoming, slot, queue)) {
    incoming -= 3;
    reasons.push(
      `Incoming booking's facility (${slot.incoming.facility?.name || 'unknown'}) is also double-booked elsewhere at the same time — keeping it would leave a second conflict.`,
    );
  }
  const margin = existing - incoming;
  if (margin >= 4) return { recommended: 'existing', confidence: 'high', reasons };
  if (margin >= 2) return { recommended: 'existing', confidence: 'medium', reasons };
  if (margin <= -4) return { recommended: 'incoming', confidence: 'high', reasons };
  if (margin <= -2) return { recommended: 'incoming', confidence: 'medium', reasons };
  if (reasons.length === 0)
    reasons.push('No strong signal either way — both bookings look equally valid.');
  return { recommended: null, confidence: null, reasons };
}

export const conflictKey = (teacher: string, day: string, period: number) =>
  `${teacher}:${day}:${period}`;

export function readConflicts(value: unknown): ConflictRecord[] {
  return (Array.isArray(value) ? value : []).filter(
    (r): r is ConflictRecord =>
      !!r && typeof r === 'object' && Array.isArray((r as Plain).conflictSlots),
  );
}
