import type { Json, RecordData } from '../../records.js';

// What an operation reads of its arguments and stored records, one name per behaviour: a value of
// the wrong kind reads as empty, so each caller's own checks give the refusal.

export type Input = Record<string, unknown>;

/** An object as sent, or an empty one for anything else (a list, text, null). */
export const objectInput = (v: unknown): Input =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Input) : {};

/** Text without its surrounding spaces, or '' for anything that is not text. */
export const trimmedText = (v: unknown): string => (typeof v === 'string' ? v.trim() : '');

/** Text exactly as sent or stored, or '' for anything that is not text. */
export const rawText = (v: unknown): string => (typeof v === 'string' ? v : '');

/** A stored record's nested object, or an empty one: what the server wrote there is JSON. */
export const recordObject = (v: unknown): RecordData =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as RecordData) : {};

/** A finite number as it is, or null for anything else (text, NaN, Infinity). */
export const finiteNumber = (v: unknown): number | null =>
  typeof v === 'number' && Number.isFinite(v) ? v : null;

/** The objects of a stored list, anything else in it left out; [] when it is not a list. */
export const recordList = (v: unknown): RecordData[] =>
  Array.isArray(v) ? v.filter((e): e is RecordData => !!e && typeof e === 'object') : [];

/** A stored list as it is, or [] when it is not a list. */
export const jsonList = (v: unknown): Json[] => (Array.isArray(v) ? (v as Json[]) : []);
