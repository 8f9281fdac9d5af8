import { describe, expect, it } from 'vitest';
import { bedsOf, canAllocate, fullName, hostelFigures, wardenText, withPhoto } from './hostelRules';

describe('the hostel rules', () => {
  it.each([
    [
      'an available room with a free bed',
      { status: 'AVAILABLE', capacity: 2, currentOccupancy: 1 },
      true,
    ],
    ['a full room', { status: 'AVAILABLE', capacity: 2, currentOccupancy: 2 }, false],
    [
      'a room under repair with a free bed',
      { status: 'UNDER_MAINTENANCE', capacity: 4, currentOccupancy: 0 },
      false,
    ],
  ])('offers "Allocate" for %s: %s', (_what, room, offered) => {
    expect(canAllocate({ id: 'r', ...room })).toBe(offered);
  });

  it.each([
    ['4', 4],
    ['0', 1],
    ['x', 1],
    ['', 1],
    ['2.7', 2],
  ])('reads beds typed as %j as %d', (typed, beds) => {
    expect(bedsOf(typed)).toBe(beds);
  });

  it('names the warden or says there is none', () => {
    expect(wardenText({ firstName: 'Wale', lastName: 'Ojo' })).toBe(' · Warden: Wale Ojo');
    expect(wardenText(null)).toBe(' · No warden assigned');
  });

  it('adds a photo once', () => {
    expect(withPhoto(['a'], ' b ')).toEqual(['a', 'b']);
    expect(withPhoto(['a', 'b'], 'b')).toBeNull();
  });

  it('prefers the server figures and sums the wards without them', () => {
    const wards = [
      { id: 'w1', totalRooms: 2, totalCapacity: 6, currentOccupancy: 3 },
      { id: 'w2', totalRooms: 1, totalCapacity: 4, currentOccupancy: 0 },
    ];
    expect(hostelFigures(null, wards)).toEqual({
      wards: 2,
      rooms: 3,
      occupancy: '3/10',
      // Only the server counts these: without its answer (offline) they are not known.
      maintenance: null,
      duties: null,
    });
    expect(
      hostelFigures(
        {
          totalWards: 5,
          totalRooms: 9,
          totalCapacity: 40,
          currentOccupancy: 12,
          openMaintenanceCount: 2,
          scheduledDutiesToday: 1,
        },
        wards,
      ),
    ).toEqual({ wards: 5, rooms: 9, occupancy: '12/40', maintenance: 2, duties: 1 });
  });
});

describe('a name on the hostel pages', () => {
  it('reads with capitals however it was stored', () => {
    expect(fullName({ firstName: 'ngozi', lastName: 'OKAFOR' })).toBe('Ngozi Okafor');
    expect(fullName(null)).toBe('');
  });
});
