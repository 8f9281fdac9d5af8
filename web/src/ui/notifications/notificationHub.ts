// What every notifications list of the page shares: which notifications were already shown on
// the desktop and counted, and the news one list sends the others (read, unread, reload).
import { ListenerSet } from '../../sync/listenerSet';

export type HubNews =
  | { kind: 'read'; id: string }
  | { kind: 'unread'; id: string }
  | { kind: 'allRead' }
  | { kind: 'reload' };

export class NotificationHub {
  readonly #shown = new Set<string>();
  readonly #counted = new Set<string>();
  readonly #listeners = new ListenerSet<HubNews>();

  /** True the first time an id is offered, so it is shown on the desktop only once. */
  firstShow(id: string): boolean {
    if (this.#shown.has(id)) return false;
    this.#shown.add(id);
    return true;
  }

  /** True the first time an id is offered, so it raises the unread count only once. */
  firstCount(id: string): boolean {
    if (this.#counted.has(id)) return false;
    this.#counted.add(id);
    return true;
  }

  tell(news: HubNews): void {
    this.#listeners.emit(news);
  }

  listen(listener: (news: HubNews) => void): () => void {
    return this.#listeners.subscribe(listener);
  }
}

/** The page's one hub, alive as long as the page. */
export const pageNotificationHub = new NotificationHub();
