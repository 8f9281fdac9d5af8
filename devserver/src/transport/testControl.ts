import type { IncomingMessage, ServerResponse } from 'node:http';
import { ROLE_STORE } from '../accounts.js';
import type { App } from '../appTypes.js';
import type { Role } from '../auth/jwt.js';
import type { ExpiresInForm } from '../auth/tokens.js';
import type { InjectedFault, PushAnswer } from '../control.js';
import { createNotification } from '../notifications.js';
import { topics } from '../pubsub.js';
import { storageName } from '../storageName.js';
import { forgetReaches } from '../sync/teacherReach.js';
import type { RecordData } from '../records.js';
import { seed, type SeedRequest } from '../seed.js';
import { readJson } from './body.js';
import { lessonFileControlRoutes } from './lessonFileReaders.js';
import { jobControlRoutes } from '../schedule/jobControl.js';
import { controlText as str, joinUnique } from '../ops/platform/serverModule.js';

type Body = RecordData;
type Handler = (app: App, body: Body, query: URLSearchParams) => unknown | Promise<unknown>;

class ControlError extends Error {}

const FORMS: ExpiresInForm[] = ['number', 'text', 'unit', 'h', 'm', 'd'];

const routes: Record<string, Handler> = {
  'POST /reset': (app) => {
    app.reset();
    // The sequence numbers start again, so a kept reach could match the new records' stamp.
    forgetReaches(app);
    return { ok: true };
  },
  // A seed's notices go out at once: a test that subscribes after seeding hears only its own.
  'POST /seed': async (app, body) => {
    const seeded = await seed(app, body as SeedRequest);
    app.writer.notices.flushAll();
    return seeded;
  },
  ...lessonFileControlRoutes,
  ...jobControlRoutes,
  'GET /verification-code': (app, _body, query) => {
    const email = query.get('email');
    if (email) return { email, code: app.credentials.lastCodeFor(email) };
    return app.credentials.lastCode() ?? { email: null, code: null };
  },
  'POST /password': async (app, body) => {
    const id = str(body.id, 'the account id');
    const password = str(body.password, 'the new password');
    for (const [role, store] of Object.entries(ROLE_STORE) as [Role, string][]) {
      const rec = app.records.get(store, id);
      if (!rec || rec.deleted) continue;
      await app.credentials.set(id, role, String(rec.data.email ?? ''), password);
      return { ok: true, role };
    }
    throw new ControlError('No account with that id.');
  },
  'POST /revoke': (app, body) => {
    if (body.all === true) app.tokens.revokeAll();
    else if (typeof body.token === 'string') {
      if (!app.tokens.revokeToken(body.token))
        throw new ControlError('That is not a token of this server.');
    } else app.tokens.revokeSubject(str(body.userId, 'token, userId or all: true'));
    return { ok: true };
  },
  'POST /token': (app, body) => {
    if (body.lifetimeSeconds !== undefined) {
      const n = Number(body.lifetimeSeconds);
      if (!Number.isInteger(n) || n < 1)
        throw new ControlError('lifetimeSeconds must be a positive integer.');
      app.tokens.lifetimeSeconds = n;
    }
    if (body.expiresInForm !== undefined) {
      if (!FORMS.includes(body.expiresInForm as ExpiresInForm))
        throw new ControlError(`expiresInForm is one of ${FORMS.join(', ')}.`);
      app.tokens.form = body.expiresInForm as ExpiresInForm;
    }
    return { lifetimeSeconds: app.tokens.lifetimeSeconds, expiresInForm: app.tokens.form };
  },
  'POST /clock': (app, body) => {
    const skew = Number(body.dateSkewMs ?? 0);
    if (!Number.isFinite(skew)) throw new ControlError('dateSkewMs must be a number.');
    app.control.dateSkewMs = skew;
    return { dateSkewMs: skew };
  },
  'POST /fail': (app, body) => {
    const operation = str(body.operation, 'the operation name');
    const fault: InjectedFault = {
      code: typeof body.code === 'string' ? body.code : undefined,
      message: typeof body.message === 'string' ? body.message : undefined,
      hang: body.hang === true,
      drop: body.drop === true,
    };
    if (!fault.code && !fault.hang && !fault.drop)
      throw new ControlError('Give code, hang: true or drop: true.');
    const times =
      Number.isInteger(body.times) && (body.times as number) > 0 ? (body.times as number) : 1;
    const queue = app.control.faults.get(operation) ?? [];
    for (let i = 0; i < times; i++) queue.push(fault);
    app.control.faults.set(operation, queue);
    return { ok: true };
  },
  'POST /probes': (app, body) => {
    app.control.probesDown = body.up === false;
    app.control.probesHang = body.hang === true;
    if (!app.control.probesHang) app.control.releaseProbes();
    return { up: !app.control.probesDown, hang: app.control.probesHang };
  },
  'POST /refresh-without-token': (app, body) => {
    const times = body.times === undefined ? 1 : Number(body.times);
    if (!Number.isInteger(times) || times < 0) throw new ControlError('times must be 0 or more.');
    app.control.refreshesWithoutToken = times;
    return { times };
  },
  'POST /connections': (app, body) => {
    app.control.setConnectionsDown(body.up === false);
    return { up: !app.control.connectionsDown };
  },
  'POST /publish': (app, body) => {
    switch (body.channel) {
      case 'socket':
        app.emitToRoom(
          typeof body.room === 'string' ? body.room : null,
          str(body.event, 'event'),
          body.payload ?? null,
        );
        return { ok: true };
      case 'storesChanged': {
        const school = str(body.school, 'school');
        const stores = Array.isArray(body.stores) ? body.stores.map(String) : [];
        return { delivered: app.pubsub.publish(topics.storesChanged(school), { school, stores }) };
      }
      case 'notification': {
        const recipient = str(body.recipient, 'recipient');
        const owner = app.records.findById(recipient);
        const school = typeof body.school === 'string' ? body.school : (owner?.school ?? recipient);
        return { notification: createNotification(app, school, recipient, body) };
      }
      default:
        throw new ControlError('channel is socket, storesChanged or notification.');
    }
  },
  'GET /requests': (app, _body, query) => {
    const op = query.get('operation');
    const channel = query.get('channel');
    return {
      requests: app.control.requests.filter(
        (r) =>
          (!op || r.operation === op) &&
          (!channel || (channel === 'socket') === (r.channel === 'socket')),
      ),
    };
  },
  'DELETE /requests': (app) => {
    app.control.requests.length = 0;
    return { ok: true };
  },
  'POST /edit': (app, body) => {
    const store = storageName(str(body.store, 'store'));
    const rec = app.records.get(store, str(body.id, 'id'));
    if (!rec) throw new ControlError('No such record.');
    const saved =
      body.delete === true
        ? app.writer.remove(rec)
        : app.writer.update(rec, (body.set ?? {}) as RecordData);
    app.writer.notify(saved.school, [String(body.store)]);
    return { record: saved.data };
  },
  'POST /cut-pull': (app, body) => {
    const after = Number(body.afterPages);
    if (!Number.isInteger(after) || after < 0)
      throw new ControlError('afterPages must be 0 or more.');
    app.control.pullCuts.set(typeof body.store === 'string' ? body.store : '*', after);
    return { ok: true };
  },
  'POST /push-answer': (app, body) => {
    const answer: PushAnswer = {
      kind: typeof body.kind === 'string' ? body.kind : undefined,
      reason: typeof body.reason === 'string' ? body.reason : undefined,
      successFalse: body.successFalse === true,
    };
    if (!answer.kind && !answer.reason && !answer.successFalse)
      throw new ControlError('Give kind, reason or successFalse: true.');
    const key =
      typeof body.operation === 'string'
        ? body.operation
        : typeof body.store === 'string'
          ? body.store
          : '*';
    const queue = app.control.pushAnswers.get(key) ?? [];
    queue.push(answer);
    app.control.pushAnswers.set(key, queue);
    return { ok: true };
  },
  'GET /records': (app, _body, query) => {
    const store = storageName(str(query.get('store'), 'store'));
    const school = query.get('school');
    const list = app.records.list(store, { school, includeDeleted: true });
    return { records: list.map((r) => ({ ...r.data, _seq: r.seq })) };
  },
};

const joined = new WeakMap<App, Readonly<Record<string, Handler>>>();

/** These routes and the domains' own, refusing a route that both define. */
export function routesOf(app: App): Readonly<Record<string, Handler>> {
  let all = joined.get(app);
  if (!all) {
    all = joinUnique('test-control route', [
      ['the test control', routes],
      ['the domains', app.controlRoutes],
    ]);
    joined.set(app, all);
  }
  return all;
}

export async function handleTestControl(
  app: App,
  path: string,
  req: IncomingMessage,
  res: ServerResponse,
) {
  const url = new URL(path, 'http://local');
  const handler = routesOf(app)[`${req.method} ${url.pathname.replace(/^\/__test/, '')}`];
  res.setHeader('Content-Type', 'application/json; charset=utf-8');
  if (!handler) {
    res.statusCode = 404;
    res.end(JSON.stringify({ message: 'Unknown test-control endpoint.' }));
    return;
  }
  try {
    const body = req.method === 'GET' ? {} : ((await readJson(req)) as Body);
    res.end(JSON.stringify((await handler(app, body ?? {}, url.searchParams)) ?? { ok: true }));
  } catch (err) {
    res.statusCode = 400;
    res.end(JSON.stringify({ message: (err as Error).message }));
  }
}
