import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { ServerApp, type AppOptions } from './app.js';
import type { App } from './appTypes.js';
import { requestCtx } from './context.js';
import { execute, prepare, toGraphQLError, type ExecutionResult } from './graphql/execute.js';
import { resolveRef } from './graphql/resolveRef.js';
import { BodyError, readJson } from './transport/body.js';
import { attachGraphqlWs } from './transport/graphqlWs.js';
import { graphqlBodyProblem } from './transport/requestShape.js';
import { isLoopbackAddress, originAllowed } from './transport/origin.js';
import { attachSocketIo, SOCKET_PATH } from './transport/socketio.js';
import { confirmStaffEmailToken } from './ops/staff/index.js';
import { handleTestControl } from './transport/testControl.js';
import { SchoolTurns } from './transport/schoolTurns.js';
import { scheduleSchoolJobs } from './schedule/schoolJobs.js';
import { handleUpload, serveFile, UPLOAD_PATHS } from './transport/uploads.js';

export interface ServerOptions extends AppOptions {
  port?: number;
  host?: string;
  /**
   * Run the school jobs on their clock (the server a school runs). Off, they run only when asked
   * ("check now"), so a test's records change only through what the test does.
   */
  runSchedule?: boolean;
}

export interface RunningServer {
  app: App;
  url: string;
  port: number;
  close: () => Promise<void>;
}

function sendJson(res: ServerResponse, status: number, body: unknown) {
  res.statusCode = status;
  res.setHeader('Content-Type', 'application/json; charset=utf-8');
  res.end(JSON.stringify(body));
}

function applyCors(req: IncomingMessage, res: ServerResponse): boolean {
  const origin = req.headers.origin;
  if (!originAllowed(origin)) return false;
  if (origin) {
    res.setHeader('Access-Control-Allow-Origin', origin);
    res.setHeader('Access-Control-Allow-Credentials', 'true');
    res.setHeader('Access-Control-Expose-Headers', 'date');
    res.setHeader('Vary', 'Origin');
  }
  return true;
}

async function handleGraphql(
  app: App,
  turns: SchoolTurns,
  req: IncomingMessage,
  res: ServerResponse,
) {
  let body: Record<string, unknown>;
  try {
    const parsed = await readJson(req);
    const problem = graphqlBodyProblem(parsed);
    if (problem) throw new BodyError(problem);
    body = parsed as Record<string, unknown>;
  } catch (err) {
    const status = err instanceof BodyError ? err.status : 400;
    sendJson(res, status, {
      errors: [
        {
          message: (err as Error).message,
          extensions: { code: status === 413 ? 'PAYLOAD_TOO_LARGE' : 'BAD_REQUEST' },
        },
      ],
    });
    return;
  }
  const ctx = requestCtx(app, req.headers.authorization, req.headers);
  ctx.dropConnection = () => req.socket.destroy();
  let result: ExecutionResult;
  let prepared;
  try {
    prepared = prepare(body.query, body.operationName, body.variables);
  } catch (err) {
    app.control.log({
      at: new Date().toISOString(),
      operation: null,
      variables: body.variables ?? null,
      headers: req.headers,
    });
    sendJson(res, 200, { errors: [toGraphQLError(err)] });
    return;
  }
  app.control.log({
    at: new Date().toISOString(),
    operation: prepared.operationName,
    variables: prepared.variables,
    headers: req.headers,
  });
  const refused = app.published.check(prepared.text, prepared.document);
  if (refused.length) {
    sendJson(res, 200, { errors: refused });
    return;
  }
  const typed = app.published.withVariables(prepared);
  if (typed.errors) {
    sendJson(res, 200, { errors: typed.errors });
    return;
  }
  prepared = typed.prepared;
  const fault = app.control.takeFault(prepared.operationName);
  if (fault?.drop) {
    req.socket.destroy();
    return;
  }
  if (fault?.hang) {
    app.control.hang(
      () => req.socket.destroy(),
      (l) => res.on('close', l),
    );
    return;
  }
  if (fault?.code) {
    sendJson(res, 200, {
      data: null,
      errors: [
        { message: fault.message ?? `Injected ${fault.code}`, extensions: { code: fault.code } },
      ],
    });
    return;
  }
  const schemaAnswer = app.published.introspection(prepared);
  if (schemaAnswer) {
    sendJson(res, 200, schemaAnswer);
    return;
  }
  // Signing in names no school yet: those requests take their turns as one group.
  await turns.take(ctx.claims?.school ?? '');
  try {
    result = await app.writer.actAs({ claims: ctx.claims }, () =>
      execute(
        app.schema,
        prepared,
        ctx,
        resolveRef(app, ctx.claims?.school ?? null),
        ctx.claims?.school ?? null,
      ),
    );
  } catch (err) {
    result = { errors: [toGraphQLError(err)] };
  }
  if (res.destroyed) return;
  sendJson(res, 200, result);
}

async function route(app: App, turns: SchoolTurns, req: IncomingMessage, res: ServerResponse) {
  const url = new URL(req.url ?? '/', 'http://local');
  const path = url.pathname;
  res.setHeader('Date', new Date(Date.now() + app.control.dateSkewMs).toUTCString());

  if (path.startsWith('/__test/') || path === '/__test') {
    if (!app.testControl || !isLoopbackAddress(req.socket.remoteAddress)) {
      sendJson(res, 404, { message: 'Not found.' });
      return;
    }
    await handleTestControl(app, req.url ?? path, req, res);
    return;
  }

  if (path === '/probe/a' || path === '/probe/b') {
    if (app.control.probesDown) {
      req.socket.destroy();
      return;
    }
    if (app.control.probesHang) {
      app.control.hang(
        () => req.socket.destroy(),
        (l) => res.on('close', l),
        app.control.hangingProbes,
      );
      return;
    }
    applyCors(req, res);
    res.setHeader('Cache-Control', 'no-store');
    res.statusCode = path === '/probe/a' ? 204 : 200;
    res.end();
    return;
  }

  if (path === '/confirm-staff-email' && req.method === 'GET') {
    const done = confirmStaffEmailToken(app, url.searchParams.get('token') ?? '');
    sendJson(res, done ? 200 : 404, {
      message: done ? 'Email confirmed' : 'This link is not valid.',
    });
    return;
  }

  if (!applyCors(req, res)) {
    sendJson(res, 403, { message: 'Origin not allowed.' });
    return;
  }
  if (req.method === 'OPTIONS') {
    res.setHeader('Access-Control-Allow-Methods', 'GET, HEAD, POST, OPTIONS');
    res.setHeader('Access-Control-Allow-Headers', 'authorization, content-type');
    res.setHeader('Access-Control-Max-Age', '600');
    res.statusCode = 204;
    res.end();
    return;
  }
  if (app.control.connectionsDown) {
    req.socket.destroy();
    return;
  }

  if (path === '/graphql') {
    if (req.method !== 'POST') {
      res.setHeader('Allow', 'POST');
      sendJson(res, 405, { message: 'Send GraphQL requests with POST.' });
      return;
    }
    await handleGraphql(app, turns, req, res);
    return;
  }
  if (UPLOAD_PATHS.includes(path)) {
    if (req.method !== 'POST') {
      sendJson(res, 405, { message: 'Upload with POST.' });
      return;
    }
    await handleUpload(app, path, req, res);
    return;
  }
  const file = /^\/files\/([0-9a-f]{24})(?:\/[^/]*)?$/.exec(path);
  if (file && (req.method === 'GET' || req.method === 'HEAD')) {
    serveFile(app, file[1], res, req.method === 'HEAD');
    return;
  }
  sendJson(res, 404, { message: 'Not found.' });
}

/** Starts the server on loopback; port 0 picks a free port. */
export async function startServer(opts: ServerOptions = {}): Promise<RunningServer> {
  const app: App = new ServerApp(opts);
  const scheduler = scheduleSchoolJobs(app, { timer: opts.runSchedule === true });
  const host = opts.host ?? '127.0.0.1';
  const turns = new SchoolTurns();
  const http = createServer((req, res) => {
    route(app, turns, req, res).catch((err) => {
      if (err instanceof BodyError) return sendJson(res, err.status, { message: err.message });
      console.error('[devserver] request failed:', err);
      if (!res.headersSent) sendJson(res, 500, { message: 'Internal server error.' });
      else res.destroy();
    });
  });
  // Clients keep idle connections open for the time this server announces. With Node's 5 s
  // default, a busy machine lets a client reuse a socket in the very moment the server closes
  // it ("other side closed"); a long idle time keeps that race out of everyday use.
  http.keepAliveTimeout = 120_000;
  const gqlWs = attachGraphqlWs(app);
  const io = attachSocketIo(app, http);
  http.on('upgrade', (req, socket, head) => {
    const path = new URL(req.url ?? '/', 'http://local').pathname;
    if (path === '/graphql') gqlWs.handleUpgrade(req, socket, head);
    else if (!path.startsWith(`${SOCKET_PATH}/`)) {
      socket.write('HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n');
      socket.destroy();
    }
  });
  await new Promise<void>((resolve, reject) => {
    http.once('error', reject);
    http.listen(opts.port ?? 4100, host, () => resolve());
  });
  const port = (http.address() as AddressInfo).port;
  app.baseUrl = `http://${host}:${port}`;
  return {
    app,
    url: app.baseUrl,
    port,
    close: async () => {
      scheduler.stop();
      app.control.reset();
      gqlWs.close();
      // Socket.IO closes the HTTP server too, which waits for every open connection: drop
      // them first, so a request still in flight (a held probe, a long poll) cannot hold
      // the shutdown.
      const closed = new Promise<void>((resolve) => io.close(() => resolve()));
      http.closeAllConnections();
      await closed;
      app.close();
    },
  };
}
