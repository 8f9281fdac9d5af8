import { describe, expect, it } from 'vitest';
import { serverSettingsFrom, webSocketOrigin } from './serverSettings';

describe('server settings', () => {
  it('points at the local development server when the build sets nothing', () => {
    const s = serverSettingsFrom({});
    expect(s.serverOrigin).toBe('http://127.0.0.1:4100');
    expect(s.graphqlUrl).toBe('http://127.0.0.1:4100/graphql');
    expect(s.graphqlSocketUrl).toBe('ws://127.0.0.1:4100/graphql');
    expect(s.probeUrls).toEqual(['http://127.0.0.1:4100/probe/a', 'http://127.0.0.1:4100/probe/b']);
    expect(s.pushPublicKey).toBe('');
  });

  it('takes the build values, with the socket origin and probe list as given', () => {
    const s = serverSettingsFrom({
      VITE_SERVER_ORIGIN: 'https://school.example/',
      VITE_SOCKET_ORIGIN: 'https://live.school.example',
      VITE_PROBE_URLS: ' https://a.example/204 , https://b.example/ ,',
      VITE_PUSH_PUBLIC_KEY: ' BPublicKey ',
    });
    expect(s.pushPublicKey).toBe('BPublicKey');
    expect(s.graphqlUrl).toBe('https://school.example/graphql');
    expect(s.graphqlSocketUrl).toBe('wss://school.example/graphql');
    expect(s.socketOrigin).toBe('https://live.school.example');
    expect(s.probeUrls).toEqual(['https://a.example/204', 'https://b.example/']);
  });

  it.each([
    ['left unset', undefined],
    ['left empty', ''],
  ])('probes the named server when the probe list is %s', (_label, probes) => {
    const s = serverSettingsFrom({
      VITE_SERVER_ORIGIN: 'https://school.example',
      VITE_SOCKET_ORIGIN: probes,
      VITE_PROBE_URLS: probes,
    });
    expect(s.probeUrls).toEqual([
      'https://school.example/probe/a',
      'https://school.example/probe/b',
    ]);
    expect(s.socketOrigin).toBe('https://school.example');
  });

  it('says so when the build left the server origin empty', () => {
    const logged: string[] = [];
    serverSettingsFrom({ VITE_SERVER_ORIGIN: '' }, (m) => logged.push(m));
    expect(logged).toHaveLength(1);
    expect(logged[0]).toMatch(/server origin is not set.*misconfigured.*rebuilt/);
  });

  it.each([
    ['http://h:1', 'ws://h:1'],
    ['https://h', 'wss://h'],
  ])('turns %s into %s for the socket', (http, ws) => {
    expect(webSocketOrigin(http)).toBe(ws);
  });
});
