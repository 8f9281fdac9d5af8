/**
 * Takes a school's requests in turns with the other schools'. The server runs one request at a
 * time on one thread; answered in the order they arrived, one school's morning rush (a hundred
 * computers pulling after every register) would keep another school's question waiting behind
 * all of it. Each request instead waits for its turn: one request is started per pass of the
 * event loop, taking the schools in rotation, and every pass first reads what has newly
 * arrived. A school alone on the server waits one pass at most; a school with one question
 * waits for the request being answered, not for the other school's queue.
 *
 * A turn only starts a request: one that waits on something (a password's hash) lets the next
 * one start meanwhile, so no request can hold the others up.
 */
type Start = () => void;

export class SchoolTurns {
  /** Waiting requests by school, schools in the order their turn comes. */
  private readonly waiting = new Map<string, Start[]>();
  /**
   * The school that had the last turn, with what it still has waiting: it rejoins the rotation
   * at the next pass, behind the schools whose requests arrived meanwhile.
   */
  private resting: { school: string; queue: Start[] } | null = null;
  private passScheduled = false;

  /** Resolves when it is the school's turn (`school` groups the requests; any text will do). */
  take(school: string): Promise<void> {
    return new Promise((start) => {
      const queue = this.resting?.school === school ? this.resting.queue : this.waiting.get(school);
      if (queue) queue.push(start);
      else this.waiting.set(school, [start]);
      this.schedule();
    });
  }

  /** Requests waiting for their turn, for tests. */
  get waitingCount(): number {
    let n = this.resting?.queue.length ?? 0;
    for (const queue of this.waiting.values()) n += queue.length;
    return n;
  }

  private schedule(): void {
    if (this.passScheduled) return;
    this.passScheduled = true;
    // After the pass's I/O: a request that arrived meanwhile joins the rotation first.
    setImmediate(() => this.pass());
  }

  private pass(): void {
    this.passScheduled = false;
    if (this.resting) {
      if (this.resting.queue.length > 0) this.waiting.set(this.resting.school, this.resting.queue);
      this.resting = null;
    }
    const next = this.waiting.keys().next();
    if (next.done) return;
    const school = next.value;
    const queue = this.waiting.get(school)!;
    this.waiting.delete(school);
    const start = queue.shift()!;
    this.resting = { school, queue };
    if (queue.length > 0 || this.waiting.size > 0) this.schedule();
    start();
  }
}
