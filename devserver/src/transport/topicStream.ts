/**
 * The events of one subscription as an async iterator. It listens from the moment it is made,
 * so nothing published between subscribing and the first `next` is missed, and `return` stops
 * listening at once, also while a `next` waits (an async generator could not: its `finally`
 * would wait for an event that may never come).
 */
export class TopicStream<T> implements AsyncIterableIterator<T> {
  private readonly queue: T[] = [];
  private readonly waiting: ((result: IteratorResult<T>) => void)[] = [];
  private done = false;
  private readonly stop: () => void;

  /** `listen` starts listening with the given push and answers how to stop. */
  constructor(listen: (push: (value: T) => void) => () => void) {
    this.stop = listen((value) => this.push(value));
  }

  private push(value: T): void {
    if (this.done) return;
    const waiter = this.waiting.shift();
    if (waiter) waiter({ value, done: false });
    else this.queue.push(value);
  }

  next(): Promise<IteratorResult<T>> {
    if (this.queue.length) return Promise.resolve({ value: this.queue.shift() as T, done: false });
    if (this.done) return Promise.resolve({ value: undefined, done: true });
    return new Promise((resolve) => this.waiting.push(resolve));
  }

  return(): Promise<IteratorResult<T>> {
    if (!this.done) {
      this.done = true;
      this.stop();
      this.queue.length = 0;
      for (const waiter of this.waiting.splice(0)) waiter({ value: undefined, done: true });
    }
    return Promise.resolve({ value: undefined, done: true });
  }

  throw(err?: unknown): Promise<IteratorResult<T>> {
    void this.return();
    return Promise.reject(err);
  }

  [Symbol.asyncIterator](): this {
    return this;
  }
}
