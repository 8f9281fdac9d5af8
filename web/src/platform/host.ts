// The page side of the native bridge. Inside the host, a document-start script defines
// `window.__TVH_HOST__`; its presence is how the page knows it runs in the application.
// Every call is a command name plus one JSON object of arguments, answered by one JSON value;
// a failure rejects with the host's error text (a string).

export type JsonValue =
  | null
  | boolean
  | number
  | string
  | JsonValue[]
  | { [key: string]: JsonValue | undefined };

export type InvokeArgs = Record<string, unknown>;

export interface HostEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

export interface InvokeOptions<P = unknown> {
  // Progress messages the host sends for this call until it answers (a one-shot channel).
  onEvent?: (payload: P) => void;
}

export interface HostBridge {
  invoke(cmd: string, args?: InvokeArgs, options?: InvokeOptions): Promise<unknown>;
  listen(event: string, handler: (event: HostEvent) => void): Promise<number>;
  unlisten(event: string, id: number): Promise<unknown>;
}

export type UnlistenFn = () => Promise<void>;

export const NOT_IN_HOST = 'This feature needs the TVH Admin desktop application.';

function bridge(): HostBridge | undefined {
  return (globalThis as { __TVH_HOST__?: HostBridge }).__TVH_HOST__;
}

export function isInHost(): boolean {
  return bridge() !== undefined;
}

// The text of a rejection, whatever shape it arrived in.
export function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  if (error && typeof (error as { message?: unknown }).message === 'string') {
    return (error as { message: string }).message;
  }
  return String(error);
}

export async function invoke<T = unknown, P = unknown>(
  cmd: string,
  args: InvokeArgs = {},
  options?: InvokeOptions<P>,
): Promise<T> {
  const host = bridge();
  if (!host) throw NOT_IN_HOST;
  try {
    return (await host.invoke(cmd, args, options as InvokeOptions)) as T;
  } catch (error) {
    throw errorText(error);
  }
}

// Follows a host event; the returned function stops following it.
export async function listen<T = unknown>(
  event: string,
  handler: (event: HostEvent<T>) => void,
): Promise<UnlistenFn> {
  const host = bridge();
  if (!host) throw NOT_IN_HOST;
  let id: number;
  try {
    id = await host.listen(event, handler as (event: HostEvent) => void);
  } catch (error) {
    throw errorText(error);
  }
  return async () => {
    await unlisten(event, id);
  };
}

export async function unlisten(event: string, id: number): Promise<void> {
  const host = bridge();
  if (!host) return;
  try {
    await host.unlisten(event, id);
  } catch (error) {
    throw errorText(error);
  }
}

// Sends an event to every listener of the page (through the host's event module).
export async function emit(event: string, payload?: unknown): Promise<void> {
  await invoke('plugin:event|emit', payload === undefined ? { event } : { event, payload });
}
