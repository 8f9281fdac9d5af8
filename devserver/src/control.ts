import type { IncomingHttpHeaders } from 'node:http';

export interface InjectedFault {
  /** Answer a GraphQL error with this `extensions.code`. */
  code?: string;
  message?: string;
  /** Never answer (until the server is reset or stopped). */
  hang?: boolean;
  /** Drop the connection without an answer (a network error without status). */
  drop?: boolean;
}

export interface PushAnswer {
  /** Every change of the push answers a conflict entry of this kind... */
  kind?: string;
  /** ...with this reason (alone: a reason without a kind). */
  reason?: string;
  /** Or: answer `success: false` with no entries at all. */
  successFalse?: boolean;
}

export interface LoggedRequest {
  at: string;
  /** The GraphQL operation name, or the path of an upload ("/image"). */
  operation: string | null;
  /** GraphQL variables; for an upload its text fields and, per file part, {name, mime, size}. */
  variables: unknown;
  headers: IncomingHttpHeaders;
  /** Uploads only: whether an `Authorization: Bearer …` header came. */
  bearer?: boolean;
  /** Set for the events a Socket.IO connection sends; `operation` is then the event name. */
  channel?: 'socket';
}

/** What the test-control API can change in the server's behaviour. Empty in normal runs. */
export class ControlState {
  dateSkewMs = 0;
  probesDown = false;
  /** Probes are taken in and never answered (a network that swallows them). */
  probesHang = false;
  /** Token refreshes still to answer without a token. */
  refreshesWithoutToken = 0;
  connectionsDown = false;
  readonly faults = new Map<string, InjectedFault[]>();
  readonly pushAnswers = new Map<string, PushAnswer[]>();
  /** Store (or "*") → the number of pages a pull may serve before its next page is cut. */
  readonly pullCuts = new Map<string, number>();
  readonly requests: LoggedRequest[] = [];
  readonly hanging = new Set<() => void>();
  /** Probes held by `probesHang`, released apart from other hanging requests. */
  readonly hangingProbes = new Set<() => void>();
  /** Closers of open WebSocket and Socket.IO connections, for taking connections down. */
  readonly liveConnections = new Set<() => void>();

  setConnectionsDown(down: boolean): void {
    this.connectionsDown = down;
    if (down) for (const close of [...this.liveConnections]) close();
  }

  /** Keeps a request unanswered until the server is reset or stopped. */
  hang(
    release: () => void,
    onClose: (listener: () => void) => void,
    held: Set<() => void> = this.hanging,
  ): void {
    held.add(release);
    onClose(() => held.delete(release));
  }

  releaseProbes(): void {
    for (const release of [...this.hangingProbes]) release();
    this.hangingProbes.clear();
  }

  takeRefreshWithoutToken(): boolean {
    if (this.refreshesWithoutToken <= 0) return false;
    this.refreshesWithoutToken -= 1;
    return true;
  }

  takeFault(operation: string | null): InjectedFault | undefined {
    if (!operation) return undefined;
    const queue = this.faults.get(operation);
    const fault = queue?.shift();
    if (queue && queue.length === 0) this.faults.delete(operation);
    return fault;
  }

  takePushAnswer(operation: string | null, store: string): PushAnswer | undefined {
    for (const key of [operation ?? '', store, '*']) {
      const queue = this.pushAnswers.get(key);
      if (queue?.length) {
        const answer = queue.shift();
        if (queue.length === 0) this.pushAnswers.delete(key);
        return answer;
      }
    }
    return undefined;
  }

  /** True when a pull of the store asking for page `page` (1-based) must be cut. */
  cutsPull(store: string, page: number): boolean {
    for (const key of [store, '*']) {
      const after = this.pullCuts.get(key);
      if (after !== undefined && page > after) {
        this.pullCuts.delete(key);
        return true;
      }
    }
    return false;
  }

  log(entry: LoggedRequest): void {
    this.requests.push({
      ...entry,
      variables: redactSecrets(entry.variables),
      headers: redactBearer(entry.headers),
    });
    if (this.requests.length > 5000) this.requests.shift();
  }

  reset(): void {
    this.dateSkewMs = 0;
    this.probesDown = false;
    this.probesHang = false;
    this.refreshesWithoutToken = 0;
    this.connectionsDown = false;
    this.faults.clear();
    this.pushAnswers.clear();
    this.pullCuts.clear();
    this.requests.length = 0;
    for (const release of this.hanging) release();
    this.hanging.clear();
    this.releaseProbes();
  }
}

/** Session tokens never reach the request log: the scheme stays, the token does not. */
function redactBearer(headers: IncomingHttpHeaders): IncomingHttpHeaders {
  const value = headers.authorization;
  if (typeof value !== 'string' || value === '') return headers;
  const scheme = /^(\S+)\s+\S/.exec(value)?.[1];
  return { ...headers, authorization: scheme ? `${scheme} [redacted]` : '[redacted]' };
}

// Variables named like a credential: passwords, app secrets, access tokens, API keys.
const SECRET_NAME = /password|secret|token|api_?key/i;

/**
 * Secrets never reach the request log, however deep in the variables they are. A missing one
 * stays missing, so the log still shows whether it was sent.
 */
function redactSecrets(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(redactSecrets);
  if (!value || typeof value !== 'object') return value;
  return Object.fromEntries(
    Object.entries(value).map(([k, v]) => [
      k,
      SECRET_NAME.test(k) && v !== null && v !== undefined ? '[redacted]' : redactSecrets(v),
    ]),
  );
}
