// The last access record and checklist template received, kept in the browser so an offline
// start still follows the school's own checklist. A broken or full storage is ignored: the
// built-in checklist and "may not manage" are the safe answers without it.

export const accessKey = (suffix: string) => `continuity:access:${suffix}`;
export const templateKey = (suffix: string) => `continuity:template:${suffix}`;

export function readStored<T>(key: string): T | null {
  try {
    const text = globalThis.localStorage?.getItem(key);
    return text ? (JSON.parse(text) as T) : null;
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: unknown): void {
  try {
    globalThis.localStorage?.setItem(key, JSON.stringify(value));
  } catch {
    // Nothing to do: the copy in memory stays in use.
  }
}
