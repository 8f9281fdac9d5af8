import { ListenerSet } from './listenerSet';
import { isBackgroundOperation } from './operationKinds';

// The page whose own request was lost on the network, so the connection banner can say that
// this screen did not load even before the probe decides the computer is offline.
export class FailedRequestTracker {
  #route: string | null = null;
  readonly #listeners = new ListenerSet<string | null>();

  constructor(private readonly currentPath: () => string) {}

  get route(): string | null {
    return this.#route;
  }

  mark(operationName: string | undefined): void {
    if (isBackgroundOperation(operationName)) return;
    this.#set(this.currentPath());
  }

  clear(): void {
    this.#set(null);
  }

  subscribe(listener: (route: string | null) => void): () => void {
    return this.#listeners.subscribe(listener);
  }

  #set(route: string | null): void {
    if (route === this.#route) return;
    this.#route = route;
    this.#listeners.emit(route);
  }
}
