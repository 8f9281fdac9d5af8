// Where the school server lives, fixed at build time (the native build passes VITE_* values).
// Without a value the build talks to the local development server. The socket origin and the
// probe addresses follow the server origin unless the build names its own: a build that only
// names a remote server must not probe a local one and decide it is offline.

const DEV_ORIGIN = 'http://127.0.0.1:4100';

export interface ServerSettings {
  /** Scheme and host of the school server (GraphQL, REST uploads). Empty when misconfigured. */
  readonly serverOrigin: string;
  /** Origin of the Socket.IO server. */
  readonly socketOrigin: string;
  /** GraphQL subscriptions: the server origin with "http" turned into "ws". */
  readonly graphqlUrl: string;
  readonly graphqlSocketUrl: string;
  /** Two addresses that answer HEAD quickly; the connectivity probe tries them in order. */
  readonly probeUrls: readonly string[];
  /** Web-push public key; empty when the build has none. */
  readonly pushPublicKey: string;
}

export interface ServerEnv {
  readonly VITE_SERVER_ORIGIN?: string;
  readonly VITE_SOCKET_ORIGIN?: string;
  readonly VITE_PROBE_URLS?: string;
  readonly VITE_PUSH_PUBLIC_KEY?: string;
}

export function webSocketOrigin(serverOrigin: string): string {
  return serverOrigin.replace(/^http/, 'ws');
}

const trimSlash = (origin: string) => origin.trim().replace(/\/+$/, '');

/** A build value, or undefined when the build left it unset or empty. */
const given = (value: string | undefined) =>
  value !== undefined && value.trim() !== '' ? value : undefined;

/** The server's own probe addresses (one answers 204, the other 200). */
export function probeUrlsOf(serverOrigin: string): string {
  return serverOrigin ? `${serverOrigin}/probe/a,${serverOrigin}/probe/b` : '';
}

export function serverSettingsFrom(
  env: ServerEnv,
  logError: (message: string) => void = console.error,
): ServerSettings {
  const serverOrigin = trimSlash(env.VITE_SERVER_ORIGIN ?? DEV_ORIGIN);
  if (serverOrigin === '') {
    logError(
      'The server origin is not set: this build is misconfigured and GraphQL requests will fail until it is rebuilt with one.',
    );
  }
  const probes = given(env.VITE_PROBE_URLS) ?? probeUrlsOf(serverOrigin);
  return {
    serverOrigin,
    socketOrigin: trimSlash(given(env.VITE_SOCKET_ORIGIN) ?? serverOrigin),
    graphqlUrl: `${serverOrigin}/graphql`,
    graphqlSocketUrl: `${webSocketOrigin(serverOrigin)}/graphql`,
    probeUrls: probes
      .split(',')
      .map((url) => url.trim())
      .filter((url) => url !== ''),
    pushPublicKey: (env.VITE_PUSH_PUBLIC_KEY ?? '').trim(),
  };
}

/** The settings this build was made with. */
export function buildServerSettings(): ServerSettings {
  return serverSettingsFrom(import.meta.env as ServerEnv);
}
