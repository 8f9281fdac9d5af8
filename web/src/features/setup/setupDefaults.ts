// What each setup step offers before the school has chosen anything: the values a school gets
// when it skips the step. The record's own values are laid over them.

type Plain = Record<string, unknown>;

export const DEFAULT_SYSTEM_CONFIGURATION = {
  allowParentAccess: false,
  enableGradingOverrides: false,
  enableOnlineExams: true,
  noOfPeriods: 10,
  parentCommunication: { newsletterFrequency: 'monthly', parentNotifications: true },
  privacy: false,
  signupOption: true,
};

export const NEWSLETTER_FREQUENCIES = ['weekly', 'monthly', 'termly'] as const;

export const DEFAULT_STUDENT_ATTENDANCE = {
  markLateAfter: '8:00 AM',
  markAbsentAfter: '10:00 AM',
  closeTime: '3:00 PM',
  maxAbsentDays: 10,
};

export const DEFAULT_STAFF_ATTENDANCE = {
  markLateAfter: '7:40 AM',
  markAbsentAfter: '10:00 AM',
  closeTime: '3:00 PM',
  maxAbsentDays: 10,
  enabled: false,
  geofencingEnabled: false,
  radiusMeters: 100,
};

export const FEE_TYPES = ['Tuition', 'Exam', 'PTA', 'Extracurricular', 'Miscellaneous'] as const;

const noFees = () => Object.fromEntries(FEE_TYPES.map((t) => [t, 0])) as Record<string, number>;

export const DEFAULT_FEES_STRUCTURE = { termly: noFees(), annual: noFees() };

export const DEFAULT_PROFILE = {
  description: '',
  motto: '',
  website: '',
  contactEmail: '',
  establishedYear: null as number | null,
};

export const DEFAULT_REPORT_PREFERENCES = {
  reportCardSettings: {
    reportCardTitle: 'Terminal Report',
    showReportCardTitle: true,
    showReportCardDate: true,
    showWatermark: false,
  },
  schoolDetailsSettings: { showSchoolLogo: true, showStamp: true },
  remarksSettings: { defaultAcademicSummary: '', defaultBehavioralNote: '' },
};

const isPlain = (v: unknown): v is Plain => !!v && typeof v === 'object' && !Array.isArray(v);

/**
 * The defaults with the record's own values laid over them, key by key; only keys the defaults
 * know are taken, and a missing (null) value keeps the default.
 */
export function overlay<T>(defaults: T, own: unknown): T {
  if (!isPlain(defaults) || !isPlain(own)) return structuredClone(defaults);
  const out: Plain = {};
  for (const [key, base] of Object.entries(defaults)) {
    const value = own[key];
    if (value === undefined || value === null) out[key] = structuredClone(base);
    else if (isPlain(base)) out[key] = overlay(base, value);
    else out[key] = value;
  }
  return out as T;
}
