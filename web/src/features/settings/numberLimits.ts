// Number inputs of the settings forms: a value past a limit saves as that limit; a value that is
// not a number keeps the one the form opened with, unless the field says it becomes 0.

export interface Limits {
  min?: number;
  max?: number;
}

export function withinLimits(typed: unknown, fallback: number, { min, max }: Limits = {}): number {
  const text = typeof typed === 'string' ? typed.trim() : typed;
  const n = text === '' || text === null || text === undefined ? NaN : Number(text);
  if (!Number.isFinite(n)) return fallback;
  let out = n;
  if (min !== undefined && out < min) out = min;
  if (max !== undefined && out > max) out = max;
  return out;
}
