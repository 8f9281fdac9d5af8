// The settings every assessment carries, their defaults, and the form they are sent in.

export type DurationMode = 'PER_STUDENT' | 'FIXED';
export type ReleaseMode = 'IMMEDIATE' | 'AFTER_SUBMISSION' | 'SCHEDULED';

export interface ExamSettings {
  timing: {
    durationMode: DurationMode;
    lateEntryAllowed: boolean;
    lateEntryGracePeriod: number;
    autoSubmitOnEnd: boolean;
    minBriefingWaitSecs: number;
  };
  access: {
    allowedClasses: unknown[];
    allowedStudents: unknown[];
    excludedStudents: unknown[];
    maxAttempts: number;
    requireApproval: boolean;
    restrictIfFeesOwed: boolean;
  };
  behavior: {
    shuffleQuestions: boolean;
    shuffleOptions: boolean;
    showOneQuestionAtATime: boolean;
    allowBackNavigation: boolean;
    randomizePerStudent: boolean;
  };
  grading: {
    releaseMode: ReleaseMode;
    resultReleaseDate: string | null;
    showScore: boolean;
    showCorrectAnswers: boolean;
    showStudentAnswers: boolean;
    passMark: number;
  };
  security: {
    preventTabSwitch: boolean;
    preventCopyPaste: boolean;
    fullscreenMode: boolean;
    trackFocusLoss: boolean;
    maxViolations: number;
    autoSubmitOnViolation: boolean;
  };
  monitoring: {
    allowPause: boolean;
    allowResume: boolean;
    allowForceSubmit: boolean;
    allowTimeExtension: boolean;
  };
}

export type SettingsGroup = keyof ExamSettings;

export const SETTINGS_GROUPS: readonly SettingsGroup[] = [
  'timing',
  'access',
  'behavior',
  'grading',
  'security',
  'monitoring',
];

export const DEFAULT_EXAM_SETTINGS: ExamSettings = {
  timing: {
    durationMode: 'PER_STUDENT',
    lateEntryAllowed: true,
    lateEntryGracePeriod: 10,
    autoSubmitOnEnd: true,
    minBriefingWaitSecs: 60,
  },
  access: {
    allowedClasses: [],
    allowedStudents: [],
    excludedStudents: [],
    maxAttempts: 1,
    requireApproval: false,
    restrictIfFeesOwed: true,
  },
  behavior: {
    shuffleQuestions: true,
    shuffleOptions: true,
    showOneQuestionAtATime: true,
    allowBackNavigation: true,
    randomizePerStudent: true,
  },
  grading: {
    releaseMode: 'AFTER_SUBMISSION',
    resultReleaseDate: null,
    showScore: true,
    showCorrectAnswers: false,
    showStudentAnswers: true,
    passMark: 50,
  },
  security: {
    preventTabSwitch: true,
    preventCopyPaste: true,
    fullscreenMode: true,
    trackFocusLoss: true,
    maxViolations: 3,
    autoSubmitOnViolation: true,
  },
  monitoring: {
    allowPause: false,
    allowResume: true,
    allowForceSubmit: true,
    allowTimeExtension: true,
  },
};

export const MAX_BRIEFING_WAIT_SECS = 1800;

const isGroup = (v: unknown): v is Record<string, unknown> =>
  !!v && typeof v === 'object' && !Array.isArray(v);

const deepCopy = <T>(value: T): T => JSON.parse(JSON.stringify(value)) as T;

/**
 * Stored settings as the forms use them: a group the record holds is used as stored, a missing
 * group comes whole from the defaults (older assessments were saved with fewer groups).
 */
export function settingsWithDefaults(stored: unknown): ExamSettings {
  const given = isGroup(stored) ? stored : {};
  const out = deepCopy(DEFAULT_EXAM_SETTINGS) as unknown as Record<string, unknown>;
  for (const group of SETTINGS_GROUPS) if (isGroup(given[group])) out[group] = given[group];
  return out as unknown as ExamSettings;
}

/** The briefing wait a form may keep: whole seconds from 0 to 1,800. */
export function clampBriefingWait(value: unknown): number {
  const n = Math.round(Number(value));
  if (!Number.isFinite(n) || n < 0) return 0;
  return Math.min(n, MAX_BRIEFING_WAIT_SECS);
}

const ACCESS_LISTS = ['allowedClasses', 'allowedStudents', 'excludedStudents'] as const;

function withoutTypeNames(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(withoutTypeNames);
  if (!isGroup(value)) return value;
  const out: Record<string, unknown> = {};
  for (const [key, inner] of Object.entries(value))
    if (key !== '__typename') out[key] = withoutTypeNames(inner);
  return out;
}

function idOf(entry: unknown): string {
  if (isGroup(entry)) return typeof entry.id === 'string' ? entry.id : '';
  return typeof entry === 'string' ? entry : '';
}

/**
 * Settings as the server takes them: a copy without the transport's type names, and the access
 * lists as plain ids (a picked record gives its id; blank entries are dropped).
 */
export function cleanExamSettings(settings: unknown): Record<string, unknown> {
  const copy = withoutTypeNames(deepCopy(isGroup(settings) ? settings : {})) as Record<
    string,
    unknown
  >;
  if (isGroup(copy.access)) {
    const access = copy.access;
    for (const list of ACCESS_LISTS)
      if (Array.isArray(access[list])) access[list] = access[list].map(idOf).filter(Boolean);
  }
  return copy;
}
