import { beforeAll, describe, expect, it } from 'vitest';
import { Devserver } from '../../test/support/devserverProcess';
import { ConnectivityMonitor } from './connectivity';
import { serverSettingsFrom } from './serverSettings';

// A build that names its server and nothing else must find that server reachable: the probes
// go to the named origin, not to the local development server's port.
describe('a build that names only its server origin', () => {
  let server: Devserver;
  beforeAll(async () => {
    server = await Devserver.shared();
  }, 60_000);

  it('probes that server and counts the computer online', async () => {
    const settings = serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url });
    expect(settings.probeUrls.every((url) => url.startsWith(`${server.url}/`))).toBe(true);
    const monitor = new ConnectivityMonitor({ probeUrls: settings.probeUrls, fetch });
    expect(await monitor.probe()).toBe('online');
  });

  it('still counts it offline when that server does not answer its probes', async () => {
    await server.control('POST', '/probes', { up: false });
    try {
      const settings = serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url });
      const monitor = new ConnectivityMonitor({ probeUrls: settings.probeUrls, fetch });
      // Unknown at start: the first round decides.
      expect(await monitor.check()).toBe('offline');
      await server.control('POST', '/probes', { up: true });
      expect(await monitor.check()).toBe('online');
      // Once known online, one lost round is not enough.
      await server.control('POST', '/probes', { up: false });
      expect(await monitor.probe()).toBe('undecided');
      expect(await monitor.probe()).toBe('offline');
    } finally {
      await server.control('POST', '/probes', { up: true });
    }
  });
});
