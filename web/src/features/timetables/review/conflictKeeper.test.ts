import { describe, expect, it } from 'vitest';
import { suggestConflictKeeper, type ConflictSide, type ConflictSlot } from './conflictKeeper';

const side = (status: string, extra: Partial<ConflictSide> = {}): ConflictSide => ({
  sourceTimetable: { id: `tt-${status}-${Math.random()}`, status },
  classSection: { id: `sec-${Math.random()}` },
  ...extra,
});
const slot = (existing: ConflictSide, incoming: ConflictSide): ConflictSlot => ({
  day: 'MONDAY',
  period: 0,
  existing,
  incoming,
});
const alone = (s: ConflictSlot) =>
  suggestConflictKeeper(s, [{ id: 'a', teacher: null, conflictSlots: [s] }]);

describe('the suggested keeper', () => {
  it.each([
    [
      'DISAPPROVED',
      'PENDING',
      'incoming',
      'medium',
      ['Existing booking was DISAPPROVED — unlikely to be the right claim.'],
    ],
    [
      'PENDING',
      'DISAPPROVED',
      'existing',
      'high',
      ['Incoming booking was DISAPPROVED — unlikely to be the right claim.'],
    ],
    [
      'PENDING',
      'PENDING',
      null,
      null,
      ['No strong signal either way — both bookings look equally valid.'],
    ],
    ['APPROVED', 'PENDING', 'existing', 'high', ['Existing booking is already APPROVED.']],
    ['PENDING', 'APPROVED', 'incoming', 'medium', ['Incoming booking is already APPROVED.']],
    [
      'APPROVED',
      'APPROVED',
      null,
      null,
      ['Existing booking is already APPROVED.', 'Incoming booking is already APPROVED.'],
    ],
  ])('existing %s against incoming %s → %s, %s', (a, b, recommended, confidence, reasons) => {
    expect(alone(slot(side(a), side(b)))).toEqual({ recommended, confidence, reasons });
  });

  it('an existing booking whose room another class also holds then loses its lead', () => {
    const lab = { id: 'lab', name: 'Lab' };
    const mine = slot(side('APPROVED', { facility: lab }), side('PENDING'));
    // Another teacher's clash in the same slot puts a different class in the same lab.
    const elsewhere = slot(side('PENDING', { facility: lab }), side('PENDING'));
    const suggestion = suggestConflictKeeper(mine, [
      { id: 'a', teacher: null, conflictSlots: [mine] },
      { id: 'b', teacher: null, conflictSlots: [elsewhere] },
    ]);
    expect(suggestion).toEqual({
      recommended: null,
      confidence: null,
      reasons: [
        'Existing booking is already APPROVED.',
        "Existing booking's facility (Lab) is also double-booked elsewhere at the same time.",
      ],
    });
  });
});
