import { describe, expect, it } from 'vitest';
import { healthReportForm, scheduleToSend } from './healthReportForm';

describe('the health report schedule', () => {
  it.each([
    ['1', '08:00', true],
    ['28', '00:00', true],
    ['28', '23:59', true],
    ['0', '08:00', false],
    ['29', '08:00', false],
    ['2.5', '08:00', false],
    ['', '08:00', false],
    ['1', '24:00', false],
    ['1', '7:30', false],
    ['1', '8:00', false],
  ])('day %s at %s is valid: %s', (dayOfMonth, time, valid) => {
    const form = { ...healthReportForm(null), dayOfMonth, time };
    expect(scheduleToSend(form) !== null).toBe(valid);
  });

  it('starts at the standard schedule and takes what the school record holds', () => {
    expect(healthReportForm(undefined)).toEqual({
      enabled: true,
      dayOfMonth: '1',
      time: '08:00',
      includeStaffNames: false,
    });
    expect(healthReportForm({ dayOfMonth: 15, includeStaffNames: true })).toEqual({
      enabled: true,
      dayOfMonth: '15',
      time: '08:00',
      includeStaffNames: true,
    });
    expect(scheduleToSend({ ...healthReportForm(null), dayOfMonth: ' 28 ' })).toEqual({
      enabled: true,
      dayOfMonth: 28,
      time: '08:00',
      includeStaffNames: false,
    });
  });
});
