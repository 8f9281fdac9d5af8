// The page's only way to the native side: window.__TVH_HOST__, defined by the host for the
// embedded origin (and by the test bridge in web tests).

export interface HostBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
}

function hostBridge(): HostBridge {
  const host = (globalThis as { __TVH_HOST__?: HostBridge }).__TVH_HOST__;
  if (!host) throw new Error('The application host is not available.');
  return host;
}

/** Calls a host command; a failure rejects with an Error carrying the host's text. */
export async function invokeHost<T>(
  command: string,
  args: Record<string, unknown> = {},
): Promise<T> {
  try {
    return (await hostBridge().invoke(command, args)) as T;
  } catch (error) {
    throw error instanceof Error ? error : new Error(String(error));
  }
}
