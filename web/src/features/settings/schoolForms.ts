// The school-record forms of the settings page: what each starts from when the record has none,
// the limits of its numbers, and the section it sends.
import { withinLimits, type Limits } from './numberLimits';
import { normaliseReportPreferences } from '@tvh/common/school/reportPreferences';

type Loose = Record<string, unknown>;
/** A number field holds what was typed until the section is saved. */
export type NumberText = number | string;

const obj = (v: unknown): Loose =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Loose) : {};
const bool = (v: unknown, start: boolean) => (typeof v === 'boolean' ? v : start);
const num = (v: unknown, start: number) =>
  typeof v === 'number' && Number.isFinite(v) ? v : start;
const str = (v: unknown, start = '') => (typeof v === 'string' ? v : start);

/** The numbers of a form, as saved: past a limit the limit, not a number the opening value. */
export function settleNumbers<F extends Loose>(
  form: F,
  opened: F,
  limits: Record<string, Limits>,
): F {
  const out: Loose = { ...form };
  for (const [key, range] of Object.entries(limits)) {
    out[key] = withinLimits(form[key], Number(opened[key]), range);
  }
  return out as F;
}

// ---- profile, address, branding ----

export const profileForm = (school: Loose) => ({
  name: str(school.name),
  phone: str(school.phone),
});

export const ADDRESS_FIELDS = ['street', 'city', 'state', 'country', 'zip'] as const;
export function addressForm(school: Loose) {
  const a = obj(school.address);
  return Object.fromEntries(ADDRESS_FIELDS.map((k) => [k, str(a[k])])) as Record<
    (typeof ADDRESS_FIELDS)[number],
    string
  >;
}

export function brandingForm(school: Loose) {
  const b = obj(school.branding);
  return {
    themeColor: str(b.themeColor) || '#0000FF',
    logo: str(b.logo),
    banner: str(b.banner),
    stamp: str(b.stamp),
    signature: str(b.signature),
  };
}

// ---- system configuration and session ----

export function systemForm(school: Loose) {
  const s = obj(school.systemConfiguration);
  const parents = obj(s.parentCommunication);
  return {
    allowParentAccess: bool(s.allowParentAccess, false),
    enableGradingOverrides: bool(s.enableGradingOverrides, false),
    signupOption: bool(s.signupOption, true),
    enableOnlineExams: bool(s.enableOnlineExams, true),
    parentNotifications: bool(parents.parentNotifications, true),
    newsletterFrequency: str(parents.newsletterFrequency, 'monthly'),
    noOfPeriods: num(s.noOfPeriods, 10) as NumberText,
    privacy: bool(s.privacy, false),
  };
}
export type SystemForm = ReturnType<typeof systemForm>;
export const SYSTEM_LIMITS: Record<string, Limits> = { noOfPeriods: { min: 5, max: 20 } };

export function systemSection(form: SystemForm, opened: SystemForm) {
  const f = settleNumbers(form, opened, SYSTEM_LIMITS);
  return {
    allowParentAccess: f.allowParentAccess,
    enableGradingOverrides: f.enableGradingOverrides,
    signupOption: f.signupOption,
    enableOnlineExams: f.enableOnlineExams,
    parentCommunication: {
      parentNotifications: f.parentNotifications,
      newsletterFrequency: f.newsletterFrequency,
    },
    noOfPeriods: f.noOfPeriods,
    privacy: f.privacy,
  };
}

export const sessionForm = (school: Loose) => ({
  spansTwoYears: bool(obj(school.sessionSettings).spansTwoYears, true),
});

// ---- security ----

export function securityForm(school: Loose) {
  const s = obj(school.securitySettings);
  return {
    passwordMinLength: num(s.passwordMinLength, 8) as NumberText,
    requireSpecialChar: bool(s.requireSpecialChar, false),
    twoFactorRequired: bool(s.twoFactorRequired, false),
    sessionTimeoutMinutes: num(s.sessionTimeoutMinutes, 60) as NumberText,
    maxLoginAttempts: num(s.maxLoginAttempts, 5) as NumberText,
    lockoutDurationMinutes: num(s.lockoutDurationMinutes, 15) as NumberText,
    auditLogRetentionDays: num(s.auditLogRetentionDays, 90) as NumberText,
  };
}
export type SecurityForm = ReturnType<typeof securityForm>;
export const SECURITY_LIMITS: Record<string, Limits> = {
  passwordMinLength: { min: 6, max: 32 },
  sessionTimeoutMinutes: { min: 5 },
  maxLoginAttempts: { min: 1 },
  lockoutDurationMinutes: { min: 1 },
  auditLogRetentionDays: { min: 7 },
};

// ---- fees ----

export type FeesForm = { termly: Record<string, NumberText>; annual: Record<string, NumberText> };

export function feesForm(school: Loose): FeesForm {
  const f = obj(school.feesStructure);
  const copy = (m: unknown) => ({ ...(obj(m) as Record<string, NumberText>) });
  return { termly: copy(f.termly), annual: copy(f.annual) };
}

/** Every amount as a number of at least 0: what is not a number becomes 0. */
export function feesSection(form: FeesForm) {
  const settle = (m: Record<string, NumberText>) =>
    Object.fromEntries(Object.entries(m).map(([k, v]) => [k, withinLimits(v, 0, { min: 0 })]));
  return { termly: settle(form.termly), annual: settle(form.annual) };
}

// ---- attendance ----

export function studentAttendanceForm(school: Loose) {
  const a = obj(school.markAttendanceSettings);
  return {
    markLateAfter: str(a.markLateAfter, '8:00 AM'),
    markAbsentAfter: str(a.markAbsentAfter, '10:00 AM'),
    closeTime: str(a.closeTime, '3:00 PM'),
    maxAbsentDays: num(a.maxAbsentDays, 10) as NumberText,
    consecutiveAbsenceAlertDays: num(a.consecutiveAbsenceAlertDays, 3) as NumberText,
    saturdayAttendance: bool(a.saturdayAttendance, false),
    sundayAttendance: bool(a.sundayAttendance, false),
    gateEnabled: bool(a.gateEnabled, true),
    notifyGateEntry: bool(a.notifyGateEntry, true),
    notifyGateExit: bool(a.notifyGateExit, true),
    smsOnAbsence: bool(a.smsOnAbsence, true),
    smsOnArrivalAfterAbsence: bool(a.smsOnArrivalAfterAbsence, true),
  };
}
export type StudentAttendanceForm = ReturnType<typeof studentAttendanceForm>;

export function staffAttendanceForm(school: Loose) {
  const a = obj(school.staffAttendanceSettings);
  return {
    enabled: bool(a.enabled, false),
    geofencingEnabled: bool(a.geofencingEnabled, false),
    gateCardScanning: bool(a.gateCardScanning, false),
    radiusMeters: num(a.radiusMeters, 100) as NumberText,
    markLateAfter: str(a.markLateAfter, '7:40 AM'),
    markAbsentAfter: str(a.markAbsentAfter, '10:00 AM'),
    closeTime: str(a.closeTime, '3:00 PM'),
    maxAbsentDays: num(a.maxAbsentDays, 10) as NumberText,
    saturdayAttendance: bool(a.saturdayAttendance, false),
    sundayAttendance: bool(a.sundayAttendance, false),
  };
}
export type StaffAttendanceForm = ReturnType<typeof staffAttendanceForm>;

export function locationOf(school: Loose): { latitude: number; longitude: number } | null {
  const l = obj(school.location);
  return typeof l.latitude === 'number' && typeof l.longitude === 'number'
    ? { latitude: l.latitude, longitude: l.longitude }
    : null;
}

/** Flag days run 0 to 30; an empty field is 0, which turns the flag off. */
export const flagDays = (typed: NumberText) => withinLimits(typed, 0, { min: 0, max: 30 });

export function attendanceSections(
  students: StudentAttendanceForm,
  staff: StaffAttendanceForm,
  opened: { students: StudentAttendanceForm; staff: StaffAttendanceForm },
) {
  const s = settleNumbers(students, opened.students, { maxAbsentDays: { min: 0 } });
  s.consecutiveAbsenceAlertDays = flagDays(students.consecutiveAbsenceAlertDays);
  const t = settleNumbers(staff, opened.staff, {
    radiusMeters: { min: 10 },
    maxAbsentDays: { min: 0 },
  });
  return { markAttendanceSettings: s, staffAttendanceSettings: t };
}

// ---- report preferences ----

export const reportPreferencesForm = (school: Loose) =>
  normaliseReportPreferences(school.reportPreferences);

// ---- integration, data management, mobile app ----

export function apiAccessForm(school: Loose) {
  const a = obj(school.apiAccess);
  return {
    enabled: bool(a.enabled, false),
    webhookUrl: str(a.webhookUrl),
    allowedOrigins: Array.isArray(a.allowedOrigins) ? a.allowedOrigins.map(String) : [],
  };
}

export function dataManagementForm(school: Loose) {
  const d = obj(school.dataManagementSettings);
  return {
    autoBackupEnabled: bool(d.autoBackupEnabled, true),
    backupFrequencyDays: num(d.backupFrequencyDays, 7) as NumberText,
    dataRetentionMonths: num(d.dataRetentionMonths, 24) as NumberText,
    allowDataExport: bool(d.allowDataExport, true),
  };
}
export const DATA_MANAGEMENT_LIMITS: Record<string, Limits> = {
  backupFrequencyDays: { min: 1 },
  dataRetentionMonths: { min: 1 },
};

export function mobileAppForm(school: Loose) {
  const m = obj(school.mobileAppSettings);
  return {
    enabled: bool(m.enabled, false),
    allowParentLogin: bool(m.allowParentLogin, true),
    allowStudentLogin: bool(m.allowStudentLogin, true),
    requirePinLogin: bool(m.requirePinLogin, false),
    sessionDurationHours: num(m.sessionDurationHours, 12) as NumberText,
  };
}
export const MOBILE_APP_LIMITS: Record<string, Limits> = { sessionDurationHours: { min: 1 } };
