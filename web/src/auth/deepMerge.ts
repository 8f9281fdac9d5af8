// The user's own record after an online sign-in: what this computer knew, with the server's
// answer laid over it. Arrays from the server replace the stored ones whole (a removed subject
// must go); a field the server leaves undefined keeps what was stored.

type Plain = Record<string, unknown>;

const isPlain = (v: unknown): v is Plain =>
  v !== null && typeof v === 'object' && !Array.isArray(v) && !(v instanceof Date);

function mergeInto(target: Plain, source: Plain): Plain {
  for (const [key, value] of Object.entries(source)) {
    if (value === undefined) continue;
    if (isPlain(value)) {
      const base = isPlain(target[key]) ? (target[key] as Plain) : {};
      target[key] = mergeInto({ ...base }, value);
    } else if (Array.isArray(value)) {
      target[key] = structuredClone(value);
    } else {
      target[key] = value;
    }
  }
  return target;
}

export function mergeOwnRecord(stored: Plain, fromServer: Plain): Plain {
  return mergeInto(mergeInto({}, stored), fromServer);
}
