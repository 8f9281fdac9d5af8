// Which operations a failed connection or the saving indicator should ignore.

// Sync pulls and pushes, notifications, token refresh, the permission load and the sign-in
// mutations run in the background: their failure says nothing about the page on screen.
const BACKGROUND = [
  /Changes$/,
  /^Sync[A-Z]/,
  /Notification/,
  /RefreshToken$/,
  /^MyStaffPermissions$/,
  /^(Login|TeacherLogin|StaffLogin)$/,
];

export function isBackgroundOperation(name: string | undefined | null): boolean {
  return !name || BACKGROUND.some((pattern) => pattern.test(name));
}

// Mutations the user did not start as a save of their own.
const NOT_SAVING = [
  /^Sync[A-Z]/,
  /login$/i,
  /refreshToken$/i,
  /signup$/i,
  /^(verifySignupEmail|resendSignupCode)$/,
];
const NOT_SAVING_NAMES = new Set([
  'AddPushSubscription',
  'MarkNotificationRead',
  'AcquireWeekLock',
  'ReleaseWeekLock',
  'GetOrCreateClassTimetable',
  'GetOrCreateSchemeOfWork',
  'MaterializeDayAttendance',
  'AdminMaterializeDay',
]);

export function countsAsSaving(name: string | undefined | null): boolean {
  const n = name ?? '';
  return !NOT_SAVING_NAMES.has(n) && !NOT_SAVING.some((pattern) => pattern.test(n));
}
