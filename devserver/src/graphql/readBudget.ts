import { MAX_RECORD_READS, tooManyReads } from './cost.js';

/**
 * What a request's root fields read from the stores, weighed beyond its heaviest field: refused
 * whole before anything runs when the estimates are over the limit, and stopped between fields
 * when what they actually read gets there (an estimate can only know what it was told or saw).
 */
export class ReadBudget {
  private total = 0;
  private heaviest = 0;

  constructor(private readonly limit = MAX_RECORD_READS) {}

  /** Throws the cost refusal when the calls' estimated reads are over the limit together. */
  static refuseOver(estimates: readonly number[], limit = MAX_RECORD_READS): void {
    const budget = new ReadBudget(limit);
    for (const rows of estimates) budget.spend(rows);
    if (budget.exhausted()) throw tooManyReads();
  }

  spend(rows: number): void {
    this.total += rows;
    this.heaviest = Math.max(this.heaviest, rows);
  }

  exhausted(): boolean {
    return this.total - this.heaviest > this.limit;
  }
}

/**
 * What each undeclared root field read the last time it ran, per school: its estimate for the
 * next request. Bounded, as the keys come from requests.
 */
export class ReadHistory {
  private readonly rows = new Map<string, number>();

  constructor(private readonly maxEntries = 10_000) {}

  get(school: string | null, field: string): number {
    return this.rows.get(`${school ?? ''}\n${field}`) ?? 0;
  }

  set(school: string | null, field: string, rows: number): void {
    const key = `${school ?? ''}\n${field}`;
    this.rows.delete(key);
    if (this.rows.size >= this.maxEntries) this.rows.delete(this.rows.keys().next().value!);
    this.rows.set(key, rows);
  }
}
