type Listener = (payload: unknown) => void;

/** In-process publish/subscribe by topic for the subscription transport. */
export class PubSub {
  private readonly topics = new Map<string, Set<Listener>>();

  subscribe(topic: string, listener: Listener): () => void {
    let set = this.topics.get(topic);
    if (!set) this.topics.set(topic, (set = new Set()));
    set.add(listener);
    return () => {
      set.delete(listener);
      if (set.size === 0) this.topics.delete(topic);
    };
  }

  /** How many listeners a topic has: tests wait for a subscriber before they publish. */
  listeners(topic: string): number {
    return this.topics.get(topic)?.size ?? 0;
  }

  publish(topic: string, payload: unknown): number {
    const set = this.topics.get(topic);
    if (!set) return 0;
    for (const listener of [...set]) listener(payload);
    return set.size;
  }
}

export const topics = {
  storesChanged: (school: string) => `storesChanged:${school}`,
  notificationCreated: (recipient: string) => `notificationCreated:${recipient}`,
  sportsMeetUpdated: (meet: string) => `sportsMeetUpdated:${meet}`,
};
