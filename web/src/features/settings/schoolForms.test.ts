import { describe, expect, it } from 'vitest';
import {
  attendanceSections,
  brandingForm,
  feesSection,
  flagDays,
  securityForm,
  SECURITY_LIMITS,
  settleNumbers,
  staffAttendanceForm,
  studentAttendanceForm,
  systemForm,
  systemSection,
} from './schoolForms';

describe('start values', () => {
  it('a record without securitySettings opens at 8, off, off, 60, 5, 15, 90', () => {
    expect(securityForm({ id: 's1' })).toEqual({
      passwordMinLength: 8,
      requireSpecialChar: false,
      twoFactorRequired: false,
      sessionTimeoutMinutes: 60,
      maxLoginAttempts: 5,
      lockoutDurationMinutes: 15,
      auditLogRetentionDays: 90,
    });
  });

  it('a record without systemConfiguration opens with the sign-up and exam switches on', () => {
    expect(systemForm({})).toEqual({
      allowParentAccess: false,
      enableGradingOverrides: false,
      signupOption: true,
      enableOnlineExams: true,
      parentNotifications: true,
      newsletterFrequency: 'monthly',
      noOfPeriods: 10,
      privacy: false,
    });
  });

  it('the theme colour starts at #0000FF and a stored one is kept', () => {
    expect(brandingForm({}).themeColor).toBe('#0000FF');
    expect(brandingForm({ branding: { themeColor: '#123456' } }).themeColor).toBe('#123456');
  });
});

describe('limits', () => {
  it('periods past 20 save as 20; a non-number keeps the opening value', () => {
    const opened = systemForm({ systemConfiguration: { noOfPeriods: 8 } });
    expect(systemSection({ ...opened, noOfPeriods: '25' }, opened).noOfPeriods).toBe(20);
    expect(systemSection({ ...opened, noOfPeriods: '3' }, opened).noOfPeriods).toBe(5);
    expect(systemSection({ ...opened, noOfPeriods: 'ten' }, opened).noOfPeriods).toBe(8);
    expect(systemSection({ ...opened, noOfPeriods: '' }, opened).noOfPeriods).toBe(8);
  });

  it('the geofence radius is at least 10 metres', () => {
    const opened = {
      students: studentAttendanceForm({}),
      staff: staffAttendanceForm({}),
    };
    const sent = attendanceSections(
      opened.students,
      { ...opened.staff, radiusMeters: '5' },
      opened,
    );
    expect(sent.staffAttendanceSettings.radiusMeters).toBe(10);
  });

  it.each([
    ['45', 30],
    ['', 0],
    ['abc', 0],
    ['-2', 0],
    ['7', 7],
  ])('flag days %j store %d', (typed, stored) => {
    expect(flagDays(typed)).toBe(stored);
  });

  it('security numbers keep their own limits', () => {
    const opened = securityForm({});
    const sent = settleNumbers(
      { ...opened, passwordMinLength: '40', sessionTimeoutMinutes: '1', maxLoginAttempts: 'x' },
      opened,
      SECURITY_LIMITS,
    );
    expect(sent).toMatchObject({
      passwordMinLength: 32,
      sessionTimeoutMinutes: 5,
      maxLoginAttempts: 5,
    });
  });
});

describe('fees', () => {
  it('an amount that is not a number becomes 0, a negative one 0', () => {
    expect(
      feesSection({ termly: { Tuition: 'abc', Uniform: '1500' }, annual: { Tuition: '-4' } }),
    ).toEqual({ termly: { Tuition: 0, Uniform: 1500 }, annual: { Tuition: 0 } });
  });
});
