// A small synchronous event emitter: handlers run in the order they were added, each once
// per emit, with one payload argument. A handler that throws does not stop the others.

export type Handler<P> = (payload: P) => void;

export class Emitter<Events extends { [K in keyof Events]: unknown }> {
  private readonly handlers = new Map<keyof Events, Handler<never>[]>();

  on<K extends keyof Events>(event: K, handler: Handler<Events[K]>): void {
    const list = this.handlers.get(event) ?? [];
    if (!list.includes(handler as Handler<never>)) list.push(handler as Handler<never>);
    this.handlers.set(event, list);
  }

  off<K extends keyof Events>(event: K, handler: Handler<Events[K]>): void {
    const list = this.handlers.get(event);
    if (!list) return;
    const i = list.indexOf(handler as Handler<never>);
    if (i >= 0) list.splice(i, 1);
  }

  emit<K extends keyof Events>(event: K, payload: Events[K]): void {
    for (const handler of [...(this.handlers.get(event) ?? [])]) {
      try {
        (handler as Handler<Events[K]>)(payload);
      } catch (err) {
        console.error(`[SyncEngine] "${String(event)}" handler failed:`, err);
      }
    }
  }
}
