import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import { WebSocketServer, type WebSocket } from 'ws';
import type { App } from '../appTypes.js';
import { bearerOf, requestCtx, type RequestCtx } from '../context.js';
import { argumentsOf, execute, prepare, rootFieldsOf, toGraphQLError } from '../graphql/execute.js';
import { GqlError } from '../graphql/errors.js';
import { project, type ProjectContext } from '../graphql/project.js';
import { resolveRef } from '../graphql/resolveRef.js';
import { originAllowed } from './origin.js';

const PROTOCOL = 'graphql-transport-ws';
const INIT_TIMEOUT_MS = 10_000;

/** Subscriptions over the graphql-transport-ws protocol on /graphql. */
export function attachGraphqlWs(app: App) {
  const wss = new WebSocketServer({
    noServer: true,
    handleProtocols: (protocols) => (protocols.has(PROTOCOL) ? PROTOCOL : false),
  });

  wss.on('connection', (socket) => serve(app, socket));

  return {
    handleUpgrade(req: IncomingMessage, socket: Duplex, head: Buffer) {
      if (!originAllowed(req.headers.origin) || app.control.connectionsDown) {
        socket.write('HTTP/1.1 403 Forbidden\r\nConnection: close\r\n\r\n');
        socket.destroy();
        return;
      }
      wss.handleUpgrade(req, socket, head, (ws) => wss.emit('connection', ws, req));
    },
    close: () => wss.close(),
  };
}

function serve(app: App, socket: WebSocket) {
  if (socket.protocol !== PROTOCOL) {
    socket.close(4406, 'Subprotocol not acceptable');
    return;
  }
  let ctx: RequestCtx | null = null;
  let token: string | null = null;
  let initReceived = false;
  let expiryTimer: NodeJS.Timeout | null = null;
  const subscriptions = new Map<string, () => void>();
  const closeConnection = () => socket.terminate();
  app.control.liveConnections.add(closeConnection);

  // A session that ends (revoked or expired) ends its subscriptions too, as it ends its HTTP
  // requests: nothing more is delivered, and the client is told why.
  const endSession = () => {
    for (const [id, stop] of subscriptions) {
      stop();
      send({
        id,
        type: 'error',
        payload: [{ message: 'Your session has ended.', extensions: { code: 'UNAUTHENTICATED' } }],
      });
    }
    subscriptions.clear();
    socket.close(4401, 'Unauthorized');
  };
  const sessionEnded = () => token !== null && ctx?.claims != null && !app.tokens.check(token);
  const checkSession = () => {
    if (sessionEnded()) endSession();
  };
  const stopRevocations = app.tokens.onRevoke(checkSession);
  const deliver = (msg: unknown) => {
    if (sessionEnded()) endSession();
    else send(msg);
  };
  const initTimer = setTimeout(() => {
    if (!ctx) socket.close(4408, 'Connection initialisation timeout');
  }, INIT_TIMEOUT_MS);

  const send = (msg: unknown) => {
    if (socket.readyState === socket.OPEN) socket.send(JSON.stringify(msg));
  };

  socket.on('close', () => {
    clearTimeout(initTimer);
    if (expiryTimer) clearTimeout(expiryTimer);
    stopRevocations();
    app.control.liveConnections.delete(closeConnection);
    for (const stop of subscriptions.values()) stop();
    subscriptions.clear();
  });

  socket.on('message', async (raw) => {
    let msg: { type?: string; id?: string; payload?: Record<string, unknown> };
    try {
      msg = JSON.parse(String(raw));
    } catch {
      socket.close(4400, 'Invalid message received');
      return;
    }
    switch (msg.type) {
      case 'connection_init': {
        if (initReceived) {
          socket.close(4429, 'Too many initialisation requests');
          return;
        }
        initReceived = true;
        const authorization = msg.payload?.authorization ?? msg.payload?.Authorization;
        token = bearerOf(authorization);
        ctx = requestCtx(app, authorization);
        if (ctx.claims) {
          const left = ctx.claims.exp * 1000 - Date.now();
          // Timers hold at most about 24.8 days; a longer session is checked at each delivery.
          if (left < 2 ** 31 - 1) expiryTimer = setTimeout(checkSession, Math.max(0, left) + 10);
        }
        send({ type: 'connection_ack' });
        return;
      }
      case 'ping':
        send({ type: 'pong' });
        return;
      case 'pong':
        return;
      case 'subscribe': {
        if (!ctx) {
          socket.close(4401, 'Unauthorized');
          return;
        }
        const id = msg.id;
        if (typeof id !== 'string' || !id) {
          socket.close(4400, 'Invalid message received');
          return;
        }
        if (subscriptions.has(id)) {
          socket.close(4409, `Subscriber for ${id} already exists`);
          return;
        }
        await subscribe(app, ctx, id, msg.payload ?? {}, send, deliver, subscriptions);
        return;
      }
      case 'complete': {
        const stop = typeof msg.id === 'string' ? subscriptions.get(msg.id) : undefined;
        stop?.();
        if (typeof msg.id === 'string') subscriptions.delete(msg.id);
        return;
      }
      default:
        socket.close(4400, 'Invalid message received');
    }
  });
}

async function subscribe(
  app: App,
  ctx: RequestCtx,
  id: string,
  payload: Record<string, unknown>,
  send: (msg: unknown) => void,
  deliver: (msg: unknown) => void,
  subscriptions: Map<string, () => void>,
) {
  try {
    const prepared = prepare(payload.query, payload.operationName, payload.variables);
    app.control.log({
      at: new Date().toISOString(),
      operation: prepared.operationName,
      variables: prepared.variables,
      headers: {},
    });
    if (prepared.operation.operation !== 'subscription') {
      const result = await execute(
        app.schema,
        prepared,
        ctx,
        resolveRef(app, ctx.claims?.school ?? null),
      );
      send({ id, type: 'next', payload: result });
      send({ id, type: 'complete' });
      return;
    }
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
    const topic = root.resolve(argumentsOf(field, prepared.variables), ctx, {
      field,
      operation: prepared.operation,
      operationName: prepared.operationName,
      fragments: prepared.fragments,
      variables: prepared.variables,
    }) as string;
    const key = field.alias?.value ?? field.name.value;
    const stop = app.pubsub.subscribe(topic, (event) => {
      deliver({
        id,
        type: 'next',
        payload: { data: { [key]: project(event, field.selectionSet, projectCtx, root.type) } },
      });
    });
    subscriptions.set(id, stop);
  } catch (err) {
    send({ id, type: 'error', payload: [toGraphQLError(err)] });
  }
}
