// The Control Room card's model: the kinds of item the server tracks, their waits as the
// administrator edits them, and what a save of those edits sends.
import { withinLimits } from './numberLimits';

export type TimeUnit = 'MINUTES' | 'HOURS' | 'DAYS';
export type TimingKey = 'dueAfter' | 'escalateAfter' | 'adminAfter';

export interface OpsKindSettings {
  kind: string;
  label: string;
  about: string;
  group: string;
  dueFrom: string;
  fixedWhen: string;
  /** One of the time units, by the server's word for it. */
  unit: string;
  maxValue: number;
  enabled: boolean;
  dueFixed: string | null;
  dueAfter: number;
  escalateAfter: number;
  adminAfter: number;
  nextInLine: string | null;
}

export interface OpsRoomSettings {
  enabled: boolean;
  lastRunAt: string | null;
  kinds: OpsKindSettings[];
}

/** Typed waits per kind, as text until they are saved. */
export type TimeEdits = Record<string, Partial<Record<TimingKey, string>>>;

const UNIT_WORDS: Readonly<Record<string, string | undefined>> = {
  MINUTES: 'minutes',
  HOURS: 'hours',
  DAYS: 'days',
} satisfies Record<TimeUnit, string>;

export const unitWord = (unit: string) => UNIT_WORDS[unit] ?? unit.toLowerCase();

const sentence = (text: string) => text.trim().replace(/\.$/, '');

export function kindHint(kind: OpsKindSettings): string {
  const closes = sentence(kind.fixedWhen);
  const when = closes.charAt(0).toLowerCase() + closes.slice(1);
  const deadline = kind.dueFixed ? ` Deadline: ${kind.dueFrom}.` : '';
  return `${sentence(kind.about)}. Closes when ${when}.${deadline}`;
}

/** The waits a kind shows, in order; a fixed deadline has no wait of its own to set. */
export function timingFields(kind: OpsKindSettings): { key: TimingKey; label: string }[] {
  const unit = unitWord(kind.unit);
  const next = kind.nextInLine ? kind.nextInLine.toLowerCase() : 'nobody else';
  return [
    ...(kind.dueFixed
      ? []
      : [{ key: 'dueAfter' as const, label: `Deadline: ${unit} after ${kind.dueFrom}` }]),
    { key: 'escalateAfter', label: `Then tell ${next} after (${unit})` },
    { key: 'adminAfter', label: `Then tell the admin after (${unit})` },
  ];
}

export function hasEdits(edits: TimeEdits): boolean {
  return Object.values(edits).some((e) => Object.keys(e).length > 0);
}

/** Every edited kind with only its edited waits, as whole numbers within the kind's bounds. */
export function timesInput(settings: OpsRoomSettings, edits: TimeEdits) {
  return settings.kinds
    .filter((k) => edits[k.kind] && Object.keys(edits[k.kind]).length > 0)
    .map((k) => {
      const out: { kind: string } & Partial<Record<TimingKey, number>> = { kind: k.kind };
      for (const [key, typed] of Object.entries(edits[k.kind]) as [TimingKey, string][])
        out[key] = Math.round(withinLimits(typed, k[key], { min: 0, max: k.maxValue }));
      return out;
    });
}
