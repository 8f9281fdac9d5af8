// The school's card settings: what the server keeps, the size a card comes out at, and the
// checks that stop a card maker from receiving a file of the wrong size.
import { mmToPt } from '../pdf/units';

export type CardPreset = 'CR80' | 'CR79' | 'CR100' | 'CUSTOM';
export type CardOrientation = 'LANDSCAPE' | 'PORTRAIT';

export interface IdCardSettings {
  preset: CardPreset | string;
  widthMm: number | string;
  heightMm: number | string;
  orientation: CardOrientation | string;
  bleedMm: number | string;
  showGuardian: boolean;
  showMedical: boolean;
  showSignature: boolean;
  showReturnNotice: boolean;
  validUntil: string;
  returnNote: string;
}

export const DEFAULT_CARD_SETTINGS: Readonly<IdCardSettings> = {
  preset: 'CR80',
  widthMm: 85.6,
  heightMm: 54,
  orientation: 'LANDSCAPE',
  bleedMm: 0,
  showGuardian: true,
  showMedical: false,
  showSignature: true,
  showReturnNotice: true,
  validUntil: '',
  returnNote: '',
};

const FIELDS = Object.keys(DEFAULT_CARD_SETTINGS) as (keyof IdCardSettings)[];

export interface CardPresetOption {
  value: CardPreset;
  label: string;
  size: readonly [number, number] | null;
}

export const CARD_PRESETS: readonly CardPresetOption[] = [
  { value: 'CR80', label: 'Standard card (CR80) 85.6 × 54 mm', size: [85.6, 54] },
  { value: 'CR79', label: 'CR79 83.9 × 51 mm', size: [83.9, 51] },
  { value: 'CR100', label: 'Large card (CR100) 98.5 × 67 mm', size: [98.5, 67] },
  { value: 'CUSTOM', label: 'Custom size', size: null },
];

export const SIDE_MIN_MM = 40;
export const SIDE_MAX_MM = 150;
export const BLEED_MAX_MM = 5;

/** A typed or stored number; a blank field is no number at all. */
export function numberOf(value: unknown): number {
  if (typeof value === 'number') return value;
  if (typeof value === 'string' && value.trim() !== '') return Number(value);
  return NaN;
}

const clamp = (n: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, n));

export function presetSize(preset: unknown): readonly [number, number] | null {
  return CARD_PRESETS.find((p) => p.value === preset)?.size ?? null;
}

/** Each of the eleven fields from the input, else its default; nothing else is kept. */
export function normaliseCardSettings(input: unknown): IdCardSettings {
  const source = (input && typeof input === 'object' ? input : {}) as Record<string, unknown>;
  const out = {} as Record<string, unknown>;
  for (const key of FIELDS) {
    const value = source[key];
    out[key] = value === undefined || value === null ? DEFAULT_CARD_SETTINGS[key] : value;
  }
  return out as unknown as IdCardSettings;
}

/** The form the server stores: normalised, with the sizes as numbers. */
/** The settings as the server takes them: every size a number. */
export type IdCardSettingsToSave = IdCardSettings & {
  widthMm: number;
  heightMm: number;
  bleedMm: number;
};

export function cardSettingsForSaving(input: unknown): IdCardSettingsToSave {
  const s = normaliseCardSettings(input);
  return {
    ...s,
    widthMm: numberOf(s.widthMm),
    heightMm: numberOf(s.heightMm),
    bleedMm: numberOf(s.bleedMm),
  };
}

export interface CardDimensions {
  widthMm: number;
  heightMm: number;
  bleedMm: number;
  widthPt: number;
  heightPt: number;
  bleedPt: number;
}

export function cardDimensions(settings: IdCardSettings): CardDimensions {
  const size = presetSize(settings.preset);
  const side = (value: unknown, fallback: number) => {
    const n = numberOf(value);
    return Number.isNaN(n) ? fallback : clamp(n, SIDE_MIN_MM, SIDE_MAX_MM);
  };
  const a = side(size ? size[0] : settings.widthMm, 85.6);
  const b = side(size ? size[1] : settings.heightMm, 54);
  const long = Math.max(a, b);
  const short = Math.min(a, b);
  const portrait = settings.orientation === 'PORTRAIT';
  const widthMm = portrait ? short : long;
  const heightMm = portrait ? long : short;
  const bleedRaw = numberOf(settings.bleedMm);
  const bleedMm = Number.isNaN(bleedRaw) ? 0 : clamp(bleedRaw, 0, BLEED_MAX_MM);
  return {
    widthMm,
    heightMm,
    bleedMm,
    widthPt: mmToPt(widthMm),
    heightPt: mmToPt(heightMm),
    bleedPt: mmToPt(bleedMm),
  };
}

const within = (value: unknown, lo: number, hi: number) => {
  const n = numberOf(value);
  return !Number.isNaN(n) && n >= lo && n <= hi;
};

/** The first problem with the settings, or null when a card can be made from them. */
export function validateCardSettings(settings: IdCardSettings): string | null {
  if (settings.preset === 'CUSTOM') {
    if (!within(settings.widthMm, SIDE_MIN_MM, SIDE_MAX_MM))
      return `Width must be between ${SIDE_MIN_MM} and ${SIDE_MAX_MM} mm.`;
    if (!within(settings.heightMm, SIDE_MIN_MM, SIDE_MAX_MM))
      return `Height must be between ${SIDE_MIN_MM} and ${SIDE_MAX_MM} mm.`;
  }
  if (!within(settings.bleedMm, 0, BLEED_MAX_MM))
    return `Bleed must be between 0 and ${BLEED_MAX_MM} mm.`;
  return null;
}

/** Two settings that would draw the same card. */
export function sameCardSettings(a: IdCardSettings, b: IdCardSettings): boolean {
  return JSON.stringify(cardSettingsForSaving(a)) === JSON.stringify(cardSettingsForSaving(b));
}
