// The teacher attendance card's form: what the school's server answers, turned into the form's
// values, and the form turned back into what the server stores.
import { withinLimits } from './numberLimits';

export type CheckInMethod = 'GEOFENCE_DEVICE' | 'QR' | 'CLASS_DEVICE_CODE' | 'CLASS_REP';
export type ProofRequirement = 'ALL' | 'ANY';

export const CHECK_IN_METHODS: readonly CheckInMethod[] = [
  'GEOFENCE_DEVICE',
  'QR',
  'CLASS_DEVICE_CODE',
  'CLASS_REP',
];

/** Offered when the web view cannot list the zones it knows. */
export const FALLBACK_TIME_ZONES: readonly string[] = [
  'Africa/Lagos',
  'Africa/Accra',
  'Africa/Nairobi',
  'Africa/Johannesburg',
  'Africa/Cairo',
  'UTC',
];

export const GRACE_LIMITS = { min: 0, max: 60 };
export const OPENS_LIMITS = { min: 0, max: 30 };

export interface TeacherAttendanceForm {
  timezone: string;
  methods: CheckInMethod[];
  require: ProofRequirement;
  graceMinutes: string;
  checkInOpensMinutesBefore: string;
  requireRepConfirmation: boolean;
}

export interface LoadedSettings {
  id: string;
  hasLocation: boolean;
  form: TeacherAttendanceForm;
}

type Loose = Record<string, unknown>;
const asObject = (v: unknown): Loose =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Loose) : {};
const wholeOr = (v: unknown, fallback: number) =>
  typeof v === 'number' && Number.isFinite(v) ? v : fallback;

export function loadedSettings(school: unknown): LoadedSettings {
  const record = asObject(school);
  const policy = asObject(record.teacherAttendancePolicy);
  const location = asObject(record.location);
  const methods = Array.isArray(policy.methods)
    ? CHECK_IN_METHODS.filter((m) => (policy.methods as unknown[]).includes(m))
    : [];
  const zone = typeof record.timezone === 'string' ? record.timezone.trim() : '';
  return {
    id: String(record.id ?? ''),
    hasLocation: typeof location.latitude === 'number' && typeof location.longitude === 'number',
    form: {
      timezone: zone || 'Africa/Lagos',
      methods,
      require: policy.require === 'ANY' ? 'ANY' : 'ALL',
      graceMinutes: String(wholeOr(policy.graceMinutes, 10)),
      checkInOpensMinutesBefore: String(wholeOr(policy.checkInOpensMinutesBefore, 5)),
      requireRepConfirmation: policy.requireRepConfirmation === true,
    },
  };
}

/** The zones to choose from; a stored zone the list lacks comes first, so it is not lost. */
export function timeZoneChoices(stored: string, supported: readonly string[]): string[] {
  const zones = supported.length ? [...supported] : [...FALLBACK_TIME_ZONES];
  return zones.includes(stored) ? zones : [stored, ...zones];
}

/** The zones the web view knows, or none when it cannot say. */
export function supportedTimeZones(): string[] {
  const intl = Intl as unknown as { supportedValuesOf?: (key: string) => string[] };
  try {
    return intl.supportedValuesOf?.('timeZone') ?? [];
  } catch {
    return [];
  }
}

/** Whether the teacher's own proofs are more than one, so that all or any of them can count. */
export const asksAllOrAny = (methods: readonly CheckInMethod[]) =>
  methods.filter((m) => m !== 'CLASS_REP').length > 1;

// The server keeps whole minutes.
const minutes = (typed: string, loaded: string, limits: { min: number; max: number }) =>
  Math.round(withinLimits(typed, Number(loaded), limits));

/** What the server stores; numbers past a limit become the limit, text keeps the loaded value. */
export function settingsInput(form: TeacherAttendanceForm, loaded: LoadedSettings) {
  return {
    id: loaded.id,
    timezone: form.timezone,
    teacherAttendancePolicy: {
      methods: CHECK_IN_METHODS.filter((m) => form.methods.includes(m)),
      require: form.require,
      graceMinutes: minutes(form.graceMinutes, loaded.form.graceMinutes, GRACE_LIMITS),
      checkInOpensMinutesBefore: minutes(
        form.checkInOpensMinutesBefore,
        loaded.form.checkInOpensMinutesBefore,
        OPENS_LIMITS,
      ),
      requireRepConfirmation: form.requireRepConfirmation,
    },
  };
}
