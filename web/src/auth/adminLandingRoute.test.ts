import { describe, expect, it } from 'vitest';
import { ACCOUNT_SETUP_STEPS } from './accountSetupSteps';
import { adminLandingRoute } from './adminLandingRoute';

const allSet = Object.fromEntries(ACCOUNT_SETUP_STEPS.map((s) => [s.flag, true]));
const verified = { emailVerification: { verified: true } };

describe('adminLandingRoute', () => {
  it.each([
    ['unverified', { name: 'Hill Top', accountSetup: allSet }, { path: '/verify-email' }],
    [
      'verification not true',
      { ...verified, emailVerification: { verified: 'yes' } },
      { path: '/verify-email' },
    ],
    ['no name', { ...verified, accountSetup: allSet }, { path: '/welcome' }],
    [
      'only sessionSetupCompleted unset',
      { ...verified, name: 'Hill Top', accountSetup: { ...allSet, sessionSetupCompleted: false } },
      { path: '/welcome/setup', step: 2 },
    ],
    [
      'no accountSetup at all',
      { ...verified, name: 'Hill Top' },
      { path: '/welcome/setup', step: 1 },
    ],
    [
      'only the last step unset',
      { ...verified, name: 'Hill Top', accountSetup: { ...allSet, reportPreferencesSet: null } },
      { path: '/welcome/setup', step: 7 },
    ],
    ['all set', { ...verified, name: 'Hill Top', accountSetup: allSet }, { path: '/admin' }],
    ['no record', null, { path: '/verify-email' }],
  ])('%s', (_case, school, expected) => {
    expect(adminLandingRoute(school)).toEqual(expected);
  });

  it('lists the setup steps in the wizard order with their labels', () => {
    expect(ACCOUNT_SETUP_STEPS.map((s) => `${s.step} ${s.flag} ${s.label}`)).toEqual([
      '1 basicSetupCompleted Basic Info',
      '2 sessionSetupCompleted Session',
      '3 systemConfigurationSet System Configuration',
      '4 attendanceSettingsSet Attendance Settings',
      '5 feesStructureSet Fees Structure',
      '6 profileCompleted Profile',
      '7 reportPreferencesSet Report Preferences',
    ]);
  });
});
