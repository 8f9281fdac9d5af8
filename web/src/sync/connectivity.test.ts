import { afterEach, describe, expect, it, vi } from 'vitest';
import { ConnectivityMonitor, type ConnectivityEnvironment } from './connectivity';
import { FakeTimers } from '../../test/support/fakeTimers';

// The page around the monitor, driven by the test.
class FakePage implements ConnectivityEnvironment {
  hidden = false;
  browserOnline = true;
  readonly listeners = {
    visibility: new Set<() => void>(),
    online: new Set<() => void>(),
    offline: new Set<() => void>(),
  };
  isBrowserOnline = () => this.browserOnline;
  isHidden = () => this.hidden;
  #on = (set: Set<() => void>, l: () => void) => {
    set.add(l);
    return () => set.delete(l);
  };
  onVisibilityChange = (l: () => void) => this.#on(this.listeners.visibility, l);
  onOnline = (l: () => void) => this.#on(this.listeners.online, l);
  onOffline = (l: () => void) => this.#on(this.listeners.offline, l);
  fire(kind: keyof FakePage['listeners']) {
    for (const l of this.listeners[kind]) l();
  }
}

// Answers probes as the test says: reachable, refused at once, or never (until the abort).
function probeTarget() {
  const state = { mode: 'up' as 'up' | 'down' | 'hang', requests: [] as string[] };
  const fetchImpl = (async (input: string, init?: RequestInit) => {
    state.requests.push(`${init?.method} ${input} ${init?.mode} ${init?.cache}`);
    if (state.mode === 'up') return new Response(null, { status: 204 });
    if (state.mode === 'down') throw new TypeError('fetch failed');
    return new Promise((_, reject) =>
      init?.signal?.addEventListener('abort', () =>
        reject(new DOMException('aborted', 'AbortError')),
      ),
    );
  }) as typeof fetch;
  return { state, fetchImpl };
}

function setup(browserOnline = true) {
  const timers = new FakeTimers();
  const page = new FakePage();
  page.browserOnline = browserOnline;
  const target = probeTarget();
  const monitor = new ConnectivityMonitor({
    probeUrls: ['http://probe/a', 'http://probe/b'],
    fetch: target.fetchImpl,
    timers,
    environment: page,
  });
  const seen: boolean[] = [];
  monitor.subscribe((online) => seen.push(online));
  return { timers, page, target, monitor, seen };
}

describe('connectivity monitor', () => {
  it('starts unknown whatever the browser says, and probes both addresses with HEAD, no-cors, no-store', async () => {
    const { timers, target, monitor } = setup(false);
    expect(monitor.online).toBeNull();
    target.state.mode = 'down';
    monitor.start();
    await timers.advance(0);
    expect(target.state.requests).toEqual([
      'HEAD http://probe/a no-cors no-store',
      'HEAD http://probe/b no-cors no-store',
    ]);
    monitor.stop();
  });

  it.each([
    ['up', true, [true]],
    ['down', false, [false]],
  ] as const)(
    'the first round decides an unknown state: probes %s → %s',
    async (mode, online, seenNow) => {
      const { timers, target, monitor, seen } = setup(mode === 'up' ? false : true);
      target.state.mode = mode;
      monitor.start();
      await timers.advance(0);
      expect(monitor.online).toBe(online);
      expect(seen).toEqual(seenNow);
      monitor.stop();
    },
  );

  it('needs two failed rounds to go offline and one good round to come back', async () => {
    const { timers, target, monitor, seen } = setup();
    monitor.start();
    await timers.advance(0);
    expect(monitor.online).toBe(true);
    target.state.mode = 'down';
    await timers.advance(10_000);
    expect(monitor.online).toBe(true);
    await timers.advance(10_000);
    expect(monitor.online).toBe(false);
    target.state.mode = 'up';
    await timers.advance(10_000);
    expect(monitor.online).toBe(true);
    expect(seen).toEqual([true, false, true]);
    monitor.stop();
  });

  it('counts a probe that hangs past four seconds as failed', async () => {
    const { timers, target, monitor } = setup();
    monitor.start();
    await timers.advance(0);
    expect(monitor.online).toBe(true);
    const before = target.state.requests.length;
    target.state.mode = 'hang';
    await timers.advance(10_000 + 3_999);
    expect(target.state.requests).toHaveLength(before + 1);
    await timers.advance(1);
    expect(target.state.requests).toHaveLength(before + 2);
    await timers.advance(4_000);
    // first failed round ends at 18 s; the second starts at 20 s and fails at 28 s
    expect(monitor.online).toBe(true);
    await timers.advance(10_000);
    expect(monitor.online).toBe(false);
    monitor.stop();
  });

  it('probes every 10 s while visible, every 30 s while hidden, and at once on return', async () => {
    const { timers, page, target, monitor } = setup();
    monitor.start();
    await timers.advance(0);
    expect(timers.pendingDelays()).toEqual([10_000]);
    page.hidden = true;
    page.fire('visibility');
    expect(timers.pendingDelays()).toEqual([30_000]);
    const before = target.state.requests.length;
    await timers.advance(29_999);
    expect(target.state.requests.length).toBe(before);
    await timers.advance(1);
    expect(target.state.requests.length).toBe(before + 1);
    page.hidden = false;
    page.fire('visibility');
    await timers.advance(0);
    expect(target.state.requests.length).toBe(before + 2);
    expect(timers.pendingDelays()).toEqual([10_000]);
    monitor.stop();
    expect(timers.pendingDelays()).toEqual([]);
  });

  it('goes offline at once on the browser offline event and probes on the online event', async () => {
    const { timers, page, target, monitor } = setup();
    monitor.start();
    await timers.advance(0);
    const before = target.state.requests.length;
    page.fire('offline');
    expect(monitor.online).toBe(false);
    expect(target.state.requests.length).toBe(before);
    page.fire('online');
    await timers.advance(0);
    expect(target.state.requests.length).toBe(before + 1);
    expect(monitor.online).toBe(true);
    monitor.stop();
  });

  it('answers undecided while a probe is already running', async () => {
    const { timers, target, monitor } = setup();
    expect(await monitor.check()).toBe('online');
    target.state.mode = 'hang';
    const first = monitor.probe();
    expect(await monitor.probe()).toBe('undecided');
    await timers.advance(8_000);
    expect(await first).toBe('undecided');
    expect(target.state.requests).toHaveLength(3);
  });
});

describe('monitors of the same addresses', () => {
  // Stubbed, not spied on: a spy stays on the list every later restore of mocks goes through.
  afterEach(() => vi.unstubAllGlobals());

  /** Monitors that probe with the page's own fetch, as the application's do. */
  function peers() {
    const timers = new FakeTimers();
    const target = probeTarget();
    vi.stubGlobal('fetch', target.fetchImpl);
    const make = (probeUrls = ['http://probe/a']) => {
      const monitor = new ConnectivityMonitor({ probeUrls, timers, environment: new FakePage() });
      const seen: boolean[] = [];
      monitor.subscribe((online) => seen.push(online));
      return { monitor, seen };
    };
    return { timers, target, make };
  }

  it('take what one of them learns: offline on its second failed round, online on its first good one', async () => {
    const { timers, target, make } = peers();
    const engine = make();
    engine.monitor.start();
    await timers.advance(5_000);
    const screen = make();
    screen.monitor.start();
    // A screen opened later starts from what the engine already knows.
    expect(screen.monitor.online).toBe(true);
    await timers.advance(0);
    target.state.mode = 'down';
    // The engine's rounds fail at 10 s and 20 s; the screen has failed once (15 s) at 20 s.
    await timers.advance(15_000);
    expect(engine.monitor.online).toBe(false);
    expect(screen.monitor.online).toBe(false);
    expect(screen.seen).toEqual([true, false]);
    target.state.mode = 'up';
    await timers.advance(5_000);
    expect(screen.monitor.online).toBe(true);
    expect(engine.monitor.online).toBe(true);
    engine.monitor.stop();
    screen.monitor.stop();
  });

  it.each([
    ['up', true],
    ['down', false],
  ] as const)(
    'started together, send one round between them and all take its answer: probes %s → %s',
    async (mode, online) => {
      const { timers, target, make } = peers();
      target.state.mode = mode;
      const screens = [make(), make(), make()];
      for (const s of screens) s.monitor.start();
      await timers.advance(0);
      expect(target.state.requests).toEqual(['HEAD http://probe/a no-cors no-store']);
      expect(screens.map((s) => s.seen)).toEqual([[online], [online], [online]]);
      // A check asked for while a peer's round is in flight waits for that round too.
      target.state.mode = 'hang';
      const first = screens[0].monitor.check();
      const joined = screens[1].monitor.check();
      await timers.advance(4_000);
      expect(await joined).toBe(await first);
      expect(target.state.requests).toHaveLength(2);
      for (const s of screens) s.monitor.stop();
    },
  );

  it('stay apart once stopped, or when they probe other addresses', async () => {
    const { timers, target, make } = peers();
    const engine = make();
    const stopped = make();
    const elsewhere = make(['http://other/probe']);
    for (const m of [engine, stopped, elsewhere]) m.monitor.start();
    await timers.advance(0);
    stopped.monitor.stop();
    target.state.mode = 'down';
    engine.monitor.stop();
    engine.monitor.start();
    await timers.advance(0);
    // The restarted engine's first failed round is not enough; nothing was shared.
    expect(engine.monitor.online).toBe(true);
    await timers.advance(10_000);
    expect(engine.monitor.online).toBe(false);
    expect(stopped.seen).toEqual([true]);
    // The other address's monitor decides on its own rounds (the second failed one, at 20 s).
    expect(elsewhere.seen).toEqual([true]);
    await timers.advance(10_000);
    expect(elsewhere.seen).toEqual([true, false]);
    engine.monitor.stop();
    elsewhere.monitor.stop();
  });

  it('tell a monitor not yet running what a running one has decided, and nothing once it stops', async () => {
    const { timers, target, make } = peers();
    const urls = ['http://probe/a'];
    expect(ConnectivityMonitor.known(urls)).toBeNull();
    const engine = make(urls);
    target.state.mode = 'down';
    engine.monitor.start();
    // Started, not yet answered: nothing is known.
    expect(ConnectivityMonitor.known(urls)).toBeNull();
    await timers.advance(0);
    expect(ConnectivityMonitor.known(urls)).toBe(false);
    expect(ConnectivityMonitor.known(['http://other/probe'])).toBeNull();
    engine.monitor.stop();
    expect(ConnectivityMonitor.known(urls)).toBeNull();
  });
});
