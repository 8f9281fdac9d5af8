// The one timer that renews the session token before it runs out. A failed renewal never ends
// the session (the server's refusal of other requests does); it is tried again in five minutes.
import { gql, type ApolloClient, type TypedDocumentNode } from '@apollo/client';
import { DB } from '../db';
import { mutateOrThrow } from '../ui/data/serverCall';
import type {
  RefreshTokenAnswer,
  StaffRefreshTokenAnswer,
  TeacherRefreshTokenAnswer,
} from '../sync/answers.generated';
import { browserTimers, LongTimeout, type Timers } from '../sync/timers';

const HOUR_MS = 3_600_000;
export const REFRESH_FLOOR_MS = 10_000;
export const REFRESH_RETRY_MS = 300_000;

const UNIT_MS: Record<string, number> = {
  ms: 1,
  s: 1000,
  m: 60_000,
  h: HOUR_MS,
  d: 86_400_000,
};

/** The server's `expiresIn` in milliseconds: bare numbers are seconds; an hour when unreadable. */
export function parseTokenLifetime(expiresIn: unknown): number {
  if (expiresIn === null || expiresIn === undefined || expiresIn === '' || expiresIn === 0) {
    return HOUR_MS;
  }
  const text = String(expiresIn).trim();
  if (/^[\d.]+$/.test(text)) {
    const seconds = Number(text);
    return Number.isFinite(seconds) && seconds > 0 ? seconds * 1000 : HOUR_MS;
  }
  const withUnit = /^([\d.]+)\s*(ms|s|m|h|d)$/i.exec(text);
  if (withUnit) {
    const amount = Number(withUnit[1]);
    if (Number.isFinite(amount) && amount > 0) return amount * UNIT_MS[withUnit[2].toLowerCase()];
  }
  return HOUR_MS;
}

/** The wait before the next renewal: four fifths of the lifetime, never under ten seconds. */
export function refreshDelay(lifetimeMs: number): number {
  return Math.max(0.8 * lifetimeMs, REFRESH_FLOOR_MS);
}

type Client = Pick<ApolloClient<unknown>, 'mutate' | 'query'>;

/** What a renewal answers: the new token and how long it lives. */
type Renewal = { token: string | null; expiresIn: unknown } | null;

/** Sends a role's renewal; its answer's type follows from the document. */
const renewalBy =
  <T>(document: TypedDocumentNode<T>, renewalOf: (answer: T) => Renewal) =>
  async (client: Client): Promise<Renewal> =>
    renewalOf(await mutateOrThrow(client, document, {}, { fetchPolicy: 'no-cache' }));

const TEACHER_REFRESH: TypedDocumentNode<TeacherRefreshTokenAnswer> = gql`
  mutation TeacherRefreshToken {
    teacherRefreshToken {
      token
      expiresIn
    }
  }
`;
const STAFF_REFRESH: TypedDocumentNode<StaffRefreshTokenAnswer> = gql`
  mutation StaffRefreshToken {
    staffRefreshToken {
      token
      expiresIn
    }
  }
`;
const ADMIN_REFRESH: TypedDocumentNode<RefreshTokenAnswer> = gql`
  mutation RefreshToken {
    refreshToken {
      token
      expiresIn
    }
  }
`;

const RENEWALS: Record<string, (client: Client) => Promise<Renewal>> = {
  teacher: renewalBy(TEACHER_REFRESH, (answer) => answer.teacherRefreshToken),
  'non-teaching-staff': renewalBy(STAFF_REFRESH, (answer) => answer.staffRefreshToken),
  admin: renewalBy(ADMIN_REFRESH, (answer) => answer.refreshToken),
};

function renewalFor(role: string) {
  return RENEWALS[role] ?? RENEWALS.admin;
}

export interface TokenRefreshDeps {
  timers: Timers;
  /** Keeps the new token for the page (session storage `token`). */
  saveSessionToken(token: string): void;
  /** Keeps the new token in the local database. */
  storeToken(token: string): Promise<void>;
  log: Pick<Console, 'warn' | 'error'>;
}

/** One refresh timer; the page holds one (`tokenRefresh`), tests build their own. */
export class TokenRefresh {
  #client: Client | null = null;
  #role = 'admin';
  // A token may live longer than a browser timer holds: its wait is made of capped parts.
  readonly #timer: LongTimeout;
  // Bumped by every start and stop, so an answer that arrives afterwards schedules nothing.
  #generation = 0;

  constructor(private readonly deps: TokenRefreshDeps) {
    this.#timer = new LongTimeout(deps.timers);
  }

  get scheduled(): boolean {
    return this.#timer.pending;
  }

  start(client: Client, role: string, lifetime: unknown): void {
    this.#client = client;
    this.#role = role;
    this.#generation += 1;
    this.#schedule(refreshDelay(parseTokenLifetime(lifetime)));
  }

  stop(): void {
    this.#generation += 1;
    this.#timer.cancel();
  }

  #schedule(ms: number): void {
    this.#timer.set(() => void this.refresh(), ms);
  }

  /** Renews the token now; the timer calls it. */
  async refresh(): Promise<void> {
    const client = this.#client;
    if (!client) return;
    const renew = renewalFor(this.#role);
    const generation = this.#generation;
    try {
      const answer = await renew(client);
      if (generation !== this.#generation) return;
      if (!answer?.token) {
        this.deps.log.warn('[TokenRefresh] Server returned no token — stopping refresh');
        return;
      }
      this.deps.saveSessionToken(answer.token);
      this.#schedule(refreshDelay(parseTokenLifetime(answer.expiresIn)));
      // The renewed token already serves this page; the database copy is for the next start.
      await this.deps
        .storeToken(answer.token)
        .catch((error: unknown) =>
          this.deps.log.error('[TokenRefresh] Could not store the renewed token:', error),
        );
    } catch (error) {
      if (generation !== this.#generation) return;
      this.deps.log.warn(
        '[TokenRefresh] Refresh failed, retrying in 5 min:',
        error instanceof Error ? error.message : String(error),
      );
      this.#schedule(REFRESH_RETRY_MS);
    }
  }
}

export const tokenRefresh = new TokenRefresh({
  timers: browserTimers,
  saveSessionToken: (token) => globalThis.sessionStorage?.setItem('token', token),
  storeToken: (token) => DB.setToken(token),
  log: console,
});

export function startTokenRefresh(client: Client, role: string, lifetime: unknown): void {
  tokenRefresh.start(client, role, lifetime);
}

export function stopTokenRefresh(): void {
  tokenRefresh.stop();
}
