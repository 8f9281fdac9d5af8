import { describe, expect, test } from 'vitest';
import {
  EMPTY_FACILITY,
  facilityForDB,
  fixedBookingWhat,
  fixedBookingWhen,
  newFacilityInput,
  shownFacility,
  statusChange,
} from './facilityRecord';

describe('what the pages send', () => {
  test.each([
    ['CLOSE', false],
    ['UNAVAILABLE', false],
    ['IN_USE', false],
    ['UNDER_MAINTENANCE', false],
    ['AVAILABLE', true],
    ['OPERATIONAL', true],
  ])('status %s sends isAvailable %s', (status, isAvailable) => {
    expect(statusChange(status)).toEqual({ status, isAvailable });
  });

  test('a new facility leaves out empty texts, an empty capacity and empty lists', () => {
    const input = newFacilityInput(
      { ...EMPTY_FACILITY, name: ' Lab ', type: ' ', capacity: '', features: [] },
      's1',
    );
    expect(input).toEqual({
      school: 's1',
      name: 'Lab',
      status: 'AVAILABLE',
      shared: false,
      isAvailable: true,
    });
  });

  test('the server copy kept locally holds only the kept fields it sent', () => {
    expect(facilityForDB({ id: 'f1', name: 'Hall', bookings: [], school: { id: 's' } })).toEqual({
      id: 'f1',
      name: 'Hall',
    });
    expect(facilityForDB({ name: 'no id' })).toBeNull();
  });
});

describe('the facility as shown', () => {
  const local = {
    id: 'f1',
    name: 'Old',
    location: 'Block Z',
    description: 'Kept here',
    groupName: 'Sports',
    features: '["AC"]',
    upcomingBookings: [{ id: 'b1', title: 'Assembly' }],
    bookingCount: 7,
    maintenanceLogs: [{ id: 'm1', issue: 'Leak' }],
    openMaintenanceCount: 1,
  };

  test('prefers the server value unless it is null, and counts from the local view', () => {
    const shown = shownFacility(local, {
      id: 'f1',
      name: 'Main Hall',
      location: null,
      group: null,
      features: ['Stage'],
      bookings: [],
    })!;
    expect(shown).toMatchObject({
      name: 'Main Hall',
      location: 'Block Z',
      description: 'Kept here',
      group: 'Sports',
      features: ['Stage'],
      bookings: [],
      bookingCount: 7,
      openMaintenanceCount: 1,
    });
  });

  test('without a server copy the local lists show and no facility is none', () => {
    const shown = shownFacility(local, null)!;
    expect(shown.features).toEqual(['AC']);
    expect(shown.bookings).toEqual([{ id: 'b1', title: 'Assembly' }]);
    expect(shownFacility(null, null)).toBeNull();
    expect(
      shownFacility(null, { id: 'f2', name: 'Lab', bookings: [{ id: 'x' }] })!.bookingCount,
    ).toBe(1);
  });

  test.each([
    [{ day: 'MONDAY', period: 2 }, 'Monday · Period 2', 'Booking'],
    [
      { day: 'FRIDAY', timeStart: '08:00', timeEnd: '09:00', type: 'LESSON' },
      'Friday · Period — · 08:00–09:00',
      'LESSON',
    ],
    [
      {
        day: 'TUESDAY',
        period: 1,
        event: 'Physics practical',
        subject: { name: 'Physics' },
        teacher: { firstName: 'Ada', lastName: 'Obi' },
        class: { class: { name: 'JSS 1' } },
      },
      'Tuesday · Period 1',
      'Physics practical · Physics · Ada Obi · JSS 1',
    ],
  ])('a recurring booking reads as two lines', (booking, when, what) => {
    expect(fixedBookingWhen(booking)).toBe(when);
    expect(fixedBookingWhat(booking)).toBe(what);
  });
});
