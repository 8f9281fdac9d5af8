// Work done once per record shape (the list of a record's keys, in order) rather than once per
// record. A page of pulled records shares one shape, so a write of thousands of records works
// out its copies' and rows' layout once, and builds each copy by cloning a blank object of that
// layout: an object built up key by key past a dozen or so keys becomes a slow dictionary
// object that every later step (a spread, JSON text, a row's values) walks again, while a clone
// of a fast object stays fast when its existing keys are filled in.

/** Shapes kept per cache: records of ever new shapes keep it bounded. */
const MAX_SHAPES = 64;

/** Whether two key lists are the same keys in the same order. */
function sameKeys(a: readonly string[], b: readonly string[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

/**
 * An object with `keys` in this order, each null, kept fast by the engine: text parsed as JSON
 * comes back as a fast object, whatever its keys. Null when a key would not become a plain own
 * key of an object literal's clone (the prototype link's name).
 */
export function blankObject(keys: readonly string[]): Record<string, unknown> | null {
  if (keys.includes('__proto__')) return null;
  const parts = keys.map((k) => `${JSON.stringify(k)}:null`);
  return JSON.parse(`{${parts.join(',')}}`) as Record<string, unknown>;
}

/** One plan per record shape, made when a shape is first met. */
export class ShapePlans<Plan> {
  private lastKeys: readonly string[] | null = null;
  private lastPlan: Plan | undefined;
  private readonly plans = new Map<string, Plan>();

  constructor(private readonly make: (keys: readonly string[]) => Plan) {}

  /** The plan of records with `keys` (as Object.keys lists them). */
  of(keys: readonly string[]): Plan {
    if (this.lastKeys && sameKeys(this.lastKeys, keys)) return this.lastPlan as Plan;
    const name = JSON.stringify(keys);
    let plan = this.plans.get(name);
    if (plan === undefined) {
      if (this.plans.size >= MAX_SHAPES) this.plans.clear();
      plan = this.make(keys);
      this.plans.set(name, plan);
    }
    this.lastKeys = keys;
    this.lastPlan = plan;
    return plan;
  }
}
