import { ListenerSet } from './listenerSet';
import { countsAsSaving } from './operationKinds';

// How many of the user's own saves are on their way to the server (the saving pill).
export class SavingTracker {
  #count = 0;
  readonly #listeners = new ListenerSet<number>();

  get count(): number {
    return this.#count;
  }

  /** Returns the finish function; calling it again does nothing. */
  begin(operationName: string | undefined): () => void {
    if (!countsAsSaving(operationName)) return () => {};
    this.#change(1);
    let finished = false;
    return () => {
      if (finished) return;
      finished = true;
      this.#change(-1);
    };
  }

  subscribe(listener: (count: number) => void): () => void {
    return this.#listeners.subscribe(listener);
  }

  #change(delta: number): void {
    this.#count = Math.max(0, this.#count + delta);
    this.#listeners.emit(this.#count);
  }
}
