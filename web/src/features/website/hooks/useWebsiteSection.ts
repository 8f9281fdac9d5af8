// One screen's editing model: a working copy of its part of the draft, dirty while it differs
// from the draft, rebuilt whenever a new site record arrives.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useWebsite } from '../WebsiteProvider';
import type { WebsiteContent } from '../model/types';

export interface WebsiteSection<T> {
  value: T | null;
  setValue: (next: T | ((current: T) => T)) => void;
  dirty: boolean;
  undo: () => void;
  save: () => Promise<boolean>;
}

export function useWebsiteSection<T extends object>(
  pick: (draft: Partial<WebsiteContent>) => T,
  beforeSave: (value: T) => Record<string, unknown> = (value) =>
    ({ ...value }) as Record<string, unknown>,
): WebsiteSection<T> {
  const { site, save } = useWebsite();
  const picked = useMemo(() => (site ? pick(site.draft ?? {}) : null), [site]); // eslint-disable-line react-hooks/exhaustive-deps
  const [value, setCopy] = useState<T | null>(picked);
  useEffect(() => setCopy(picked), [picked]);
  const dirty = value !== null && JSON.stringify(value) !== JSON.stringify(picked);
  const setValue = useCallback((next: T | ((current: T) => T)) => {
    setCopy((current) =>
      current === null
        ? current
        : typeof next === 'function'
          ? (next as (c: T) => T)(current)
          : next,
    );
  }, []);
  return {
    value,
    setValue,
    dirty,
    undo: () => setCopy(picked),
    save: () => (value ? save(beforeSave(value)) : Promise.resolve(false)),
  };
}

// Picks turn missing values into empty ones, so a copy compares equal to a fresh pick.
export const text = (v: unknown): string => (typeof v === 'string' ? v : '');
export const flag = (v: unknown): boolean => v === true;
export const listOf = <T>(v: readonly T[] | null | undefined): T[] =>
  Array.isArray(v) ? [...v] : [];

/** A list item moved from one place to another: taken out and put back in at the new index. */
export function moved<T>(list: readonly T[], from: number, to: number): T[] {
  if (to < 0 || to >= list.length) return [...list];
  const next = [...list];
  const [item] = next.splice(from, 1);
  next.splice(to, 0, item);
  return next;
}
