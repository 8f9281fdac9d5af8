// A stand-in for the host's command bridge that records every call and answers from handlers
// the test registers per command. An answer may be held back (`defer`) so a test can look at
// the page while a native call is still running, and events can be sent to the listeners the
// page registered, the way the host delivers them.
import type { HostBridge, HostEvent, InvokeArgs, InvokeOptions } from '../../src/platform/host';

export interface RecordedCall {
  cmd: string;
  args: InvokeArgs;
}

/** `options.onEvent` sends the call's progress messages, as the host's channel does. */
type Handler = (args: InvokeArgs, call: RecordedCall, options?: InvokeOptions) => unknown;

export interface Deferred<T = unknown> {
  promise: Promise<T>;
  resolve(value: T): void;
  reject(error: unknown): void;
}

export function deferred<T = unknown>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

type Holder = { __TVH_HOST__?: HostBridge };

export class RecordedHost {
  readonly calls: RecordedCall[] = [];
  readonly #handlers = new Map<string, Handler>();
  readonly #held = new Map<string, Deferred[]>();
  readonly #listeners = new Map<number, { event: string; handler: (e: HostEvent) => void }>();
  #nextListener = 1;

  /** Answers `cmd` with what `handler` returns (or throws); unknown commands answer null. */
  on(cmd: string, handler: Handler): this {
    this.#handlers.set(cmd, handler);
    return this;
  }

  /** Holds every call of `cmd` until the test settles it through `held(cmd)`. */
  defer(cmd: string): this {
    this.#handlers.set(cmd, () => {
      const d = deferred();
      const list = this.#held.get(cmd) ?? [];
      list.push(d);
      this.#held.set(cmd, list);
      return d.promise;
    });
    return this;
  }

  /** The held calls of `cmd`, in the order they were made. */
  held(cmd: string): Deferred[] {
    return this.#held.get(cmd) ?? [];
  }

  callsOf(cmd: string): InvokeArgs[] {
    return this.calls.filter((c) => c.cmd === cmd).map((c) => c.args);
  }

  /** Delivers an event to every listener the page registered for it. */
  emit(event: string, payload: unknown): void {
    for (const [id, l] of this.#listeners) {
      if (l.event === event) l.handler({ event, id, payload });
    }
  }

  listenerCount(event: string): number {
    return [...this.#listeners.values()].filter((l) => l.event === event).length;
  }

  install(): this {
    const bridge: HostBridge = {
      invoke: async (cmd, args = {}, options) => {
        const call = { cmd, args };
        this.calls.push(call);
        const handler = this.#handlers.get(cmd);
        return handler ? handler(args, call, options) : null;
      },
      listen: async (event, handler) => {
        await bridge.invoke('plugin:event|listen', { event });
        const id = this.#nextListener++;
        this.#listeners.set(id, { event, handler });
        return id;
      },
      unlisten: async (event, id) => {
        this.#listeners.delete(id);
        return bridge.invoke('plugin:event|unlisten', { event, eventId: id });
      },
    };
    (globalThis as Holder).__TVH_HOST__ = bridge;
    return this;
  }

  static uninstall(): void {
    delete (globalThis as Holder).__TVH_HOST__;
  }
}
