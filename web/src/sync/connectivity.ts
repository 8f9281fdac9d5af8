import { ListenerSet } from './listenerSet';
import { browserTimers, type Timers } from './timers';

// Whether the application counts the computer as online. The browser's own flag only knows
// about the network cable, so the monitor also sends small HEAD probes; a single lost probe
// round is not enough to call the computer offline. Until the first probe round has answered
// the state is unknown (null): the browser's flag is often wrong at start (no default route yet),
// and calling the computer offline on its word shows "Offline" and then "Back online" to someone
// who never lost the connection.

export const PROBE_INTERVAL_MS = 10_000;
export const HIDDEN_PROBE_INTERVAL_MS = 30_000;
export const PROBE_TIMEOUT_MS = 4_000;
export const FAILED_ROUNDS_FOR_OFFLINE = 2;

export type ProbeAnswer = 'online' | 'offline' | 'undecided';

/** What the monitor needs of the page around it. */
export interface ConnectivityEnvironment {
  isBrowserOnline(): boolean;
  isHidden(): boolean;
  onVisibilityChange(listener: () => void): () => void;
  onOnline(listener: () => void): () => void;
  onOffline(listener: () => void): () => void;
}

export interface ConnectivityOptions {
  readonly probeUrls: readonly string[];
  readonly intervalMs?: number;
  readonly fetch?: typeof fetch;
  readonly timers?: Timers;
  readonly environment?: ConnectivityEnvironment;
}

function listen(target: EventTarget | undefined, type: string, listener: () => void) {
  target?.addEventListener(type, listener);
  return () => target?.removeEventListener(type, listener);
}

export function browserEnvironment(): ConnectivityEnvironment {
  return {
    isBrowserOnline: () => globalThis.navigator?.onLine ?? true,
    isHidden: () => globalThis.document?.visibilityState === 'hidden',
    onVisibilityChange: (l) => listen(globalThis.document, 'visibilitychange', l),
    onOnline: (l) => listen(globalThis.window, 'online', l),
    onOffline: (l) => listen(globalThis.window, 'offline', l),
  };
}

/**
 * The running monitors that probe the same addresses the same way, by those addresses: the sync
 * engine and every screen hold a monitor of their own, and what one of them learns holds for all,
 * so the status pill and the screen beside it never disagree about the connection.
 */
const peersByUrls = new Map<string, Set<ConnectivityMonitor>>();

export class ConnectivityMonitor {
  readonly #urls: readonly string[];
  /** Set for a monitor that shares what it learns (it probes with the page's own fetch). */
  readonly #peerKey: string | null;
  readonly #intervalMs: number;
  readonly #fetch: typeof fetch;
  readonly #timers: Timers;
  readonly #env: ConnectivityEnvironment;
  readonly #listeners = new ListenerSet<boolean>();
  #online: boolean | null = null;
  #failedRounds = 0;
  /** The probe round in flight, which peers starting or checking meanwhile wait for. */
  #round: Promise<ProbeAnswer> | null = null;
  #timer: unknown = null;
  #stops: Array<() => void> = [];
  #running = false;

  constructor(options: ConnectivityOptions) {
    this.#urls = options.probeUrls;
    this.#intervalMs = options.intervalMs ?? PROBE_INTERVAL_MS;
    this.#fetch = options.fetch ?? ((input, init) => globalThis.fetch(input, init));
    this.#peerKey = options.fetch ? null : JSON.stringify(options.probeUrls);
    this.#timers = options.timers ?? browserTimers;
    this.#env = options.environment ?? browserEnvironment();
  }

  /**
   * What a running monitor of these addresses has decided (null when none has): a screen opened
   * while the computer is known to be offline starts offline instead of trying the server first.
   */
  static known(probeUrls: readonly string[]): boolean | null {
    const peers = peersByUrls.get(JSON.stringify(probeUrls)) ?? [];
    for (const peer of peers) if (peer.#online !== null) return peer.#online;
    return null;
  }

  /** Null until the first probe round (or the browser's offline event) has decided. */
  get online(): boolean | null {
    return this.#online;
  }

  subscribe(listener: (online: boolean) => void): () => void {
    return this.#listeners.subscribe(listener);
  }

  /** Probes at once, then on the schedule, and follows the page's events. */
  start(): void {
    if (this.#running) return;
    this.#running = true;
    this.#stops = [
      this.#env.onVisibilityChange(() => this.#visibilityChanged()),
      this.#env.onOnline(() => void this.check()),
      this.#env.onOffline(() => this.#set(false)),
    ];
    this.#joinPeers();
    void this.check();
    this.#schedule();
  }

  stop(): void {
    this.#running = false;
    this.#leavePeers();
    for (const stop of this.#stops) stop();
    this.#stops = [];
    this.#cancelTimer();
  }

  /**
   * One probe round; its answer becomes the state unless it is undecided. A round a peer has in
   * flight is this one's too: an area drawn with a monitor in every screen that shows the
   * connection would otherwise send the same probe once for each, all at the same moment.
   */
  async check(): Promise<ProbeAnswer> {
    const shared = this.#peers()
      .map((peer) => peer.#round)
      .find((round) => round !== null);
    const answer = await (shared ?? this.probe());
    if (answer !== 'undecided') this.#set(answer === 'online');
    return answer;
  }

  async probe(): Promise<ProbeAnswer> {
    if (this.#round) return 'undecided';
    this.#round = this.#probeRound();
    try {
      return await this.#round;
    } finally {
      this.#round = null;
    }
  }

  async #probeRound(): Promise<ProbeAnswer> {
    for (const url of this.#urls) {
      if (await this.#reach(url)) {
        this.#failedRounds = 0;
        return 'online';
      }
    }
    this.#failedRounds += 1;
    // Only a known connection gets the benefit of the doubt of a second round.
    return this.#failedRounds >= FAILED_ROUNDS_FOR_OFFLINE || this.#online === null
      ? 'offline'
      : 'undecided';
  }

  async #reach(url: string): Promise<boolean> {
    const controller = new AbortController();
    const timeout = this.#timers.setTimeout(() => controller.abort(), PROBE_TIMEOUT_MS);
    try {
      // An opaque answer (no-cors) is an answer: the address was reached.
      await this.#fetch(url, {
        method: 'HEAD',
        mode: 'no-cors',
        cache: 'no-store',
        signal: controller.signal,
      });
      return true;
    } catch {
      return false;
    } finally {
      this.#timers.clearTimeout(timeout);
    }
  }

  #visibilityChanged(): void {
    if (!this.#env.isHidden()) void this.check();
    this.#schedule();
  }

  #schedule(): void {
    this.#cancelTimer();
    if (!this.#running) return;
    const period = this.#env.isHidden() ? HIDDEN_PROBE_INTERVAL_MS : this.#intervalMs;
    this.#timer = this.#timers.setTimeout(() => {
      this.#timer = null;
      void this.check();
      this.#schedule();
    }, period);
  }

  #cancelTimer(): void {
    if (this.#timer !== null) this.#timers.clearTimeout(this.#timer);
    this.#timer = null;
  }

  #set(online: boolean): void {
    if (!this.#take(online)) return;
    for (const peer of this.#peers()) peer.#take(online);
  }

  /** Takes the state as decided, here or by a peer; true when it changed. */
  #take(online: boolean): boolean {
    // A peer's word counts as this monitor's own rounds: one more failed round here is not
    // needed to call the computer offline, and a reached address clears the count.
    this.#failedRounds = online ? 0 : Math.max(this.#failedRounds, FAILED_ROUNDS_FOR_OFFLINE);
    if (online === this.#online) return false;
    this.#online = online;
    this.#listeners.emit(online);
    return true;
  }

  #peers(): ConnectivityMonitor[] {
    if (this.#peerKey === null) return [];
    return [...(peersByUrls.get(this.#peerKey) ?? [])].filter((peer) => peer !== this);
  }

  /** Starts from what a running peer already knows, then shares from here on. */
  #joinPeers(): void {
    if (this.#peerKey === null) return;
    const known = ConnectivityMonitor.known(this.#urls);
    if (known !== null && this.#online === null) this.#take(known);
    const peers = peersByUrls.get(this.#peerKey) ?? new Set<ConnectivityMonitor>();
    peers.add(this);
    peersByUrls.set(this.#peerKey, peers);
  }

  #leavePeers(): void {
    if (this.#peerKey === null) return;
    const peers = peersByUrls.get(this.#peerKey);
    peers?.delete(this);
    if (peers?.size === 0) peersByUrls.delete(this.#peerKey);
  }
}
