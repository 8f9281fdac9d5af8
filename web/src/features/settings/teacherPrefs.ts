// The teacher's app preferences, kept on this computer only. A stored value that cannot be read
// gives the defaults; a write that fails changes nothing.

export const TEACHER_PREFS_KEY = 'tarven_teacher_prefs';

export interface TeacherPrefs {
  darkMode: boolean;
  compactView: boolean;
  notificationsEnabled: boolean;
  autoSync: boolean;
  syncIntervalMin: number;
  showAttendanceReminder: boolean;
  defaultTab: string;
  language: string;
}

export const DEFAULT_TEACHER_PREFS: Readonly<TeacherPrefs> = {
  darkMode: false,
  compactView: false,
  notificationsEnabled: true,
  autoSync: true,
  syncIntervalMin: 5,
  showAttendanceReminder: true,
  defaultTab: 'dashboard',
  language: 'en',
};

export const SYNC_INTERVALS = [1, 2, 5, 10, 15, 30] as const;

export const LANDING_TABS: ReadonlyArray<readonly [value: string, label: string]> = [
  ['dashboard', 'Dashboard'],
  ['attendance', 'Attendance'],
  ['assignments', 'Assignments'],
  ['questions', 'Questions'],
];

export interface PrefsStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

/** The stored preferences over the defaults. */
export function readTeacherPrefs(storage: PrefsStorage): TeacherPrefs {
  let stored: unknown;
  try {
    const raw = storage.getItem(TEACHER_PREFS_KEY);
    stored = raw === null ? null : JSON.parse(raw);
  } catch {
    stored = null;
  }
  const prefs: TeacherPrefs = { ...DEFAULT_TEACHER_PREFS };
  if (!stored || typeof stored !== 'object' || Array.isArray(stored)) return prefs;
  // Each stored value counts only as a value the page can show; any other keeps its default.
  const own = stored as Record<string, unknown>;
  for (const key of Object.keys(prefs) as Array<keyof TeacherPrefs>) {
    if (typeof own[key] === typeof prefs[key])
      (prefs as unknown as Record<string, unknown>)[key] = own[key];
  }
  if (!(SYNC_INTERVALS as readonly number[]).includes(prefs.syncIntervalMin))
    prefs.syncIntervalMin = DEFAULT_TEACHER_PREFS.syncIntervalMin;
  if (!LANDING_TABS.some(([tab]) => tab === prefs.defaultTab))
    prefs.defaultTab = DEFAULT_TEACHER_PREFS.defaultTab;
  return prefs;
}

/** Writes the preferences; false when the computer would not keep them. */
export function writeTeacherPrefs(storage: PrefsStorage, prefs: TeacherPrefs): boolean {
  try {
    storage.setItem(TEACHER_PREFS_KEY, JSON.stringify(prefs));
    return true;
  } catch {
    return false;
  }
}
