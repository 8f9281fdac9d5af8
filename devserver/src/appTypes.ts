import type { IncomingHttpHeaders } from 'node:http';
import type { Credentials } from './accounts.js';
import type { TokenClaims } from './auth/jwt.js';
import type { Tokens } from './auth/tokens.js';
import type { ControlState } from './control.js';
import type { Db } from './db.js';
import type { Schema } from './graphql/execute.js';
import type { PublishedSchema } from './graphql/published.js';
import type { PubSub } from './pubsub.js';
import type { RecordWriter } from './recordWriter.js';
import type { RecordData, Records } from './records.js';

// The server's state and the request context as every module sees them. This module imports
// only the leaf services, never the operations or transports, so imports run one way: the
// operations depend on these shapes and app.ts builds the one object that fills them.

/** The server's state and services, shared by every transport. */
export interface App {
  readonly db: Db;
  readonly records: Records;
  readonly writer: RecordWriter;
  readonly credentials: Credentials;
  readonly tokens: Tokens;
  readonly pubsub: PubSub;
  readonly control: ControlState;
  readonly schema: Schema<RequestCtx>;
  /** The schema every request is validated against and introspection answers. */
  readonly published: PublishedSchema;
  /**
   * The domains' test-control routes, by `METHOD /path`. (The store writes of the domains are
   * reached through `storeWriteOf`, which rules/storeWrite.ts adds to this interface.)
   */
  readonly controlRoutes: Readonly<Record<string, ControlRoute>>;
  readonly testControl: boolean;
  readonly outbox: (line: string) => void;
  /** Runs after each record a push writes, inside the change's transaction (a test switch). */
  readonly afterPushRecordWrite: () => void;
  /** Origin of this server as clients reach it, for the links it hands out. */
  baseUrl: string;
  /** Socket.IO emitter, set once the socket transport is attached. */
  emitToRoom: (room: string | null, event: string, payload: unknown) => void;
  reset(): void;
  close(): void;
}

/** A test-control route (`POST /__test/...`): answers the request's body. */
export type ControlRoute = (app: App, body: RecordData, query: URLSearchParams) => unknown;

export interface RequestCtx {
  app: App;
  claims: TokenClaims | null;
  /** A bearer token was sent (whether or not it was valid). */
  hadToken: boolean;
  headers: IncomingHttpHeaders;
  /** Ends the request's connection without an answer (a network failure), where there is one. */
  dropConnection?: () => void;
  /**
   * When the request came in, before it waited for its turn (onceAtATime.ts's clock): presses
   * sent together are answered by one run of a job.
   */
  receivedAt?: number;
}
