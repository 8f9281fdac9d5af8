import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import { GraphQLError, GraphQLSchema, type ExecutionArgs, type ExecutionResult } from 'graphql';
import {
  CloseCode,
  handleProtocols,
  makeServer,
  MessageType,
  type Context,
  type Server,
} from 'graphql-ws';
import { WebSocketServer, type WebSocket } from 'ws';
import type { App } from '../appTypes.js';
import { bearerOf, requestCtx, type RequestCtx } from '../context.js';
import {
  argumentsOf,
  execute,
  prepare,
  rootFieldsOf,
  toGraphQLError,
  type PreparedOperation,
} from '../graphql/execute.js';
import { GqlError } from '../graphql/errors.js';
import { project, type ProjectContext } from '../graphql/project.js';
import { resolveRef } from '../graphql/resolveRef.js';
import { originAllowed } from './origin.js';
import { MAX_JSON_DEPTH, nestsDeeperThan } from './requestShape.js';
import { TopicStream } from './topicStream.js';
import { StoresChanged } from '../sync/noticeBatch.js';
import { noticeFor } from '../sync/storeNotices.js';

const INIT_TIMEOUT_MS = 10_000;

/** What each connection's context carries beside the protocol state. */
interface Extra {
  socket: WebSocket;
}

const isConnectionInit = (data: string): boolean => {
  try {
    return (JSON.parse(data) as { type?: unknown } | null)?.type === MessageType.ConnectionInit;
  } catch {
    return false;
  }
};

/**
 * Hands a ws socket to the protocol server. Messages that arrive while the connection's init is
 * being handled wait for it: a client that sends its subscriptions right behind the init,
 * without waiting for the acknowledgement, is served as it meant instead of being closed.
 */
function serveSocket(server: Server<Extra>, socket: WebSocket): void {
  let initHandled: Promise<unknown> = Promise.resolve();
  const closed = server.opened(
    {
      protocol: socket.protocol,
      send: (data) =>
        new Promise<void>((resolve, reject) => {
          if (socket.readyState !== socket.OPEN) return resolve();
          socket.send(data, (err) => (err ? reject(err) : resolve()));
        }),
      close: (code, reason) => socket.close(code, reason),
      onMessage: (handle) =>
        socket.on('message', (raw) => {
          const data = String(raw);
          const handled = initHandled
            .then(() => handle(data))
            .catch((err: unknown) => {
              console.error('[devserver] subscription message failed:', err);
              socket.close(CloseCode.InternalServerError, 'Internal server error');
            });
          if (isConnectionInit(data)) initHandled = handled;
        }),
    },
    { socket },
  );
  socket.once('close', (code, reason) => void closed(code, String(reason)));
  // A malformed frame is the client's fault: its connection ends, the server goes on.
  socket.on('error', () => socket.terminate());
}

/**
 * The library runs operations against a schema of its own kind; this server answers from its
 * own resolvers (see `execute` and `subscribe` below), so the schema it is handed is empty.
 */
const NO_SCHEMA = new GraphQLSchema({});

/** One signed-in connection: who it is and how it ends when its token stops being valid. */
class Session {
  readonly ctx: RequestCtx;
  private readonly token: string | null;
  private expiryTimer: NodeJS.Timeout | null = null;
  private readonly stopRevocations: () => void;

  constructor(
    readonly app: App,
    private readonly socket: WebSocket,
    private readonly connection: Context<Record<string, unknown>, Extra>,
    authorization: unknown,
  ) {
    this.token = bearerOf(authorization);
    this.ctx = requestCtx(app, authorization);
    const claims = this.ctx.claims;
    if (claims) {
      const left = claims.exp * 1000 - Date.now();
      // Timers hold at most about 24.8 days; a longer session is checked at each delivery.
      if (left < 2 ** 31 - 1)
        this.expiryTimer = setTimeout(() => this.check(), Math.max(0, left) + 10);
    }
    this.stopRevocations = app.tokens.onRevoke(() => this.check());
  }

  ended(): boolean {
    return this.token !== null && this.ctx.claims != null && !this.app.tokens.check(this.token);
  }

  check(): void {
    if (this.ended()) this.end();
  }

  /**
   * A session that ends (revoked or expired) ends its subscriptions too, as it ends its HTTP
   * requests: nothing more is delivered, and the client is told why before the close.
   */
  end(): void {
    if (this.socket.readyState !== this.socket.OPEN) return;
    const payload = [
      { message: 'Your session has ended.', extensions: { code: 'UNAUTHENTICATED' } },
    ];
    for (const id of Object.keys(this.connection.subscriptions))
      this.socket.send(JSON.stringify({ id, type: MessageType.Error, payload }));
    this.socket.close(CloseCode.Unauthorized, 'Unauthorized');
  }

  dispose(): void {
    if (this.expiryTimer) clearTimeout(this.expiryTimer);
    this.stopRevocations();
  }
}

/**
 * Answers are made in their wire form already (errors as plain {message, extensions}); the
 * library only serialises them, so they stand in for its execution results.
 */
type WireResult = ExecutionResult;

/** What `onSubscribe` hands on to the execution of one operation. */
interface Prepared {
  session: Session;
  prepared: PreparedOperation;
  /** Subscriptions only: the topic its resolver chose, and how its events are shaped. */
  topic?: string;
  shape?: (event: unknown) => WireResult;
  /** Subscriptions only: whether the caller may still listen. */
  stillAllowed?: () => boolean;
}

const asErrors = (err: unknown): readonly GraphQLError[] => {
  const { message, extensions } = toGraphQLError(err);
  return [new GraphQLError(message, { extensions })];
};

/** Resolves a subscription's root field: the topic to listen to and the shape of each event. */
function subscriptionOf(app: App, ctx: RequestCtx, prepared: PreparedOperation) {
  const projectCtx: ProjectContext = {
    fragments: prepared.fragments,
    variables: prepared.variables,
    resolveRef: resolveRef(app, ctx.claims?.school ?? null),
  };
  const [field] = rootFieldsOf(prepared, projectCtx);
  const root = field ? app.schema.subscription[field.name.value] : undefined;
  if (!field || !root)
    throw new GqlError(
      'GRAPHQL_VALIDATION_FAILED',
      `Cannot subscribe to "${field?.name.value ?? ''}".`,
    );
  const args = argumentsOf(field, prepared.variables);
  const info = {
    field,
    operation: prepared.operation,
    operationName: prepared.operationName,
    fragments: prepared.fragments,
    variables: prepared.variables,
  };
  const topic = root.resolve(args, ctx, info) as string;
  // The resolver's checks are the right to listen: asked again before each event, so a right
  // taken away (a class no longer taught, a permission removed) ends the subscription.
  const stillAllowed = () => {
    try {
      return root.resolve(args, ctx, info) === topic;
    } catch {
      return false;
    }
  };
  const key = field.alias?.value ?? field.name.value;
  const shape = (event: unknown) =>
    ({
      data: { [key]: project(event, field.selectionSet, projectCtx, root.type) },
    }) as WireResult;
  return { topic, shape, stillAllowed };
}

/** Subscriptions over the graphql-transport-ws protocol on /graphql. */
export function attachGraphqlWs(app: App) {
  // Only graphql-transport-ws is agreed to; the protocol server closes a socket without it.
  const wss = new WebSocketServer({ noServer: true, handleProtocols });
  const sessions = new WeakMap<WebSocket, Session>();

  wss.on('connection', (socket: WebSocket) => {
    const closeConnection = () => socket.terminate();
    app.control.liveConnections.add(closeConnection);
    socket.once('close', () => {
      app.control.liveConnections.delete(closeConnection);
      sessions.get(socket)?.dispose();
    });
  });

  const server = makeServer<Record<string, unknown>, Extra>({
    schema: NO_SCHEMA,
    connectionInitWaitTimeout: INIT_TIMEOUT_MS,
    onConnect: (connection) => {
      const payload = connection.connectionParams ?? {};
      const socket = connection.extra.socket;
      sessions.set(
        socket,
        new Session(app, socket, connection, payload.authorization ?? payload.Authorization),
      );
      return true;
    },
    onSubscribe: (connection, message) => {
      const session = sessions.get(connection.extra.socket);
      if (!session) return asErrors(new GqlError('UNAUTHENTICATED', 'Unauthorized.'));
      const { query, operationName, variables } = message.payload;
      try {
        if (nestsDeeperThan(variables))
          throw new GqlError(
            'BAD_USER_INPUT',
            `The variables nest deeper than ${MAX_JSON_DEPTH} levels.`,
          );
        const sent = prepare(query, operationName, variables);
        app.control.log({
          at: new Date().toISOString(),
          operation: sent.operationName,
          variables: sent.variables,
          headers: {},
        });
        const refused = app.published.check(sent.text, sent.document);
        if (refused.length)
          return refused.map((e) => new GraphQLError(e.message, { extensions: e.extensions }));
        const typed = app.published.withVariables(sent);
        if (typed.errors)
          return typed.errors.map((e) => new GraphQLError(e.message, { extensions: e.extensions }));
        const { prepared } = typed;
        const context: Prepared = { session, prepared };
        if (prepared.operation.operation === 'subscription')
          Object.assign(context, subscriptionOf(app, session.ctx, prepared));
        const args: ExecutionArgs = {
          schema: NO_SCHEMA,
          document: prepared.document,
          operationName: prepared.operationName,
          variableValues: prepared.variables,
          contextValue: context,
        };
        return args;
      } catch (err) {
        return asErrors(err);
      }
    },
    execute: async (args) => {
      const { session, prepared } = args.contextValue as Prepared;
      const schemaAnswer = app.published.introspection(prepared);
      if (schemaAnswer) return schemaAnswer as WireResult;
      return (await app.writer.actAs({ claims: session.ctx.claims }, () =>
        execute(
          app.schema,
          prepared,
          session.ctx,
          resolveRef(app, session.ctx.claims?.school ?? null),
          session.ctx.claims?.school ?? null,
        ),
      )) as WireResult;
    },
    subscribe: (args) => {
      const { session, topic, shape, stillAllowed } = args.contextValue as Required<Prepared>;
      const stream: TopicStream<WireResult> = new TopicStream<WireResult>((push) =>
        app.pubsub.subscribe(topic, (event) => {
          if (session.ended()) return session.end();
          if (!stillAllowed()) return void stream.return();
          if (!(event instanceof StoresChanged)) return push(shape(event));
          // A school's store notice is cut to what this computer's pulls can show, if anything.
          const notice = noticeFor(app, session.ctx.claims, event);
          if (notice) push(shape(notice));
        }),
      );
      return stream;
    },
  });
  wss.on('connection', (socket: WebSocket) => serveSocket(server, socket));

  return {
    handleUpgrade(req: IncomingMessage, socket: Duplex, head: Buffer) {
      if (!originAllowed(req.headers.origin) || app.control.connectionsDown) {
        socket.write('HTTP/1.1 403 Forbidden\r\nConnection: close\r\n\r\n');
        socket.destroy();
        return;
      }
      wss.handleUpgrade(req, socket, head, (ws) => wss.emit('connection', ws, req));
    },
    // Open subscriptions would keep the server from closing: they end with it.
    close: () => {
      for (const client of wss.clients) client.terminate();
      wss.close();
    },
  };
}
