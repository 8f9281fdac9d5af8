// The steps of a new school's setup, in the order the setup wizard walks them.

export interface AccountSetupStep {
  readonly step: number;
  /** The step's flag in the school's `accountSetup`. */
  readonly flag: string;
  readonly label: string;
}

export const ACCOUNT_SETUP_STEPS: readonly AccountSetupStep[] = [
  { step: 1, flag: 'basicSetupCompleted', label: 'Basic Info' },
  { step: 2, flag: 'sessionSetupCompleted', label: 'Session' },
  { step: 3, flag: 'systemConfigurationSet', label: 'System Configuration' },
  { step: 4, flag: 'attendanceSettingsSet', label: 'Attendance Settings' },
  { step: 5, flag: 'feesStructureSet', label: 'Fees Structure' },
  { step: 6, flag: 'profileCompleted', label: 'Profile' },
  { step: 7, flag: 'reportPreferencesSet', label: 'Report Preferences' },
];
