import type { Server as HttpServer } from 'node:http';
import { Server } from 'socket.io';
import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { originAllowed } from './origin.js';
import { mayWatchPaper, paperRoom } from '../ops/exams/index.js';
import { RoomKeeper, type RoomMember } from './roomRights.js';

export const SOCKET_PATH = '/socket-io';

const roomId = (payload: unknown, key: string): string | null => {
  const v =
    payload && typeof payload === 'object' ? (payload as Record<string, unknown>)[key] : payload;
  return typeof v === 'string' && v ? v : null;
};

/** Session tokens never reach the request log; the log says only that one came. */
const withoutToken = (payload: unknown): unknown =>
  payload && typeof payload === 'object' && !Array.isArray(payload) && 'token' in payload
    ? { ...(payload as Record<string, unknown>), token: '[redacted]' }
    : payload;

/**
 * The live channel: a socket authenticates with its session token, then joins its own
 * school's room and the exam rooms of the papers it runs.
 */
export function attachSocketIo(app: App, http: HttpServer): Server {
  const io = new Server(http, {
    path: SOCKET_PATH,
    destroyUpgrade: false,
    cors: {
      origin: (origin, cb) => cb(null, originAllowed(origin)),
      credentials: true,
    },
    allowRequest: (req, cb) => {
      const ok = originAllowed(req.headers.origin) && !app.control.connectionsDown;
      cb(ok ? null : 'Origin not allowed', ok);
    },
  });

  const keeper = new RoomKeeper(app);

  io.on('connection', (socket) => {
    let claims: TokenClaims | null = null;
    const member: RoomMember = { rights: new Map(), leave: (room) => void socket.leave(room) };
    keeper.add(member);
    let token: string | null = null;
    let expiry: NodeJS.Timeout | null = null;
    // Taking connections down drops the line under the socket, as a lost network does, so the
    // client sees a broken transport and tries again rather than a deliberate goodbye.
    const close = () => socket.conn.close();
    app.control.liveConnections.add(close);
    socket.onAny((event: string, payload?: unknown) => {
      app.control.log({
        at: new Date().toISOString(),
        operation: event,
        variables: typeof payload === 'function' ? null : (withoutToken(payload) ?? null),
        headers: {},
        channel: 'socket',
      });
    });

    // A session that ends (revoked or expired) leaves its rooms, as its HTTP requests end.
    const checkSession = () => {
      if (!claims || !token || app.tokens.check(token)) return;
      claims = null;
      for (const room of [...socket.rooms]) if (room !== socket.id) keeper.release(member, room);
      socket.emit('unauthorized', { message: 'Your session has ended.' });
    };
    const stopRevocations = app.tokens.onRevoke(checkSession);
    socket.on('disconnect', () => {
      keeper.delete(member);
      app.control.liveConnections.delete(close);
      stopRevocations();
      if (expiry) clearTimeout(expiry);
    });

    const reply = (ack: unknown, body: Record<string, unknown>) => {
      if (typeof ack === 'function') ack(body);
    };

    socket.on('authenticate', (payload: unknown, ack?: unknown) => {
      token = roomId(payload, 'token');
      claims = token ? app.tokens.check(token) : null;
      if (expiry) clearTimeout(expiry);
      expiry = null;
      const left = claims ? claims.exp * 1000 - Date.now() : 0;
      if (claims && left < 2 ** 31 - 1) expiry = setTimeout(checkSession, Math.max(0, left) + 10);
      if (claims) reply(ack, { ok: true });
      else {
        socket.emit('unauthorized', { message: 'Invalid or expired token' });
        reply(ack, { ok: false, message: 'Invalid or expired token' });
      }
    });

    socket.on('joinSchoolRoom', (payload: unknown, ack?: unknown) => {
      const schoolId = roomId(payload, 'schoolId');
      if (!claims || !schoolId || schoolId !== claims.school) {
        reply(ack, { ok: false, message: 'Not allowed to join this school room' });
        return;
      }
      socket.join(`school:${schoolId}`);
      keeper.admit(member, `school:${schoolId}`, () => claims?.school === schoolId);
      reply(ack, { ok: true });
    });
    socket.on('leaveSchoolRoom', (payload: unknown, ack?: unknown) => {
      const schoolId = roomId(payload, 'schoolId');
      if (schoolId) keeper.release(member, `school:${schoolId}`);
      reply(ack, { ok: true });
    });

    // A paper's live monitor joins the paper's room, when the caller runs that paper.
    socket.on('joinExamRoom', (payload: unknown, ack?: unknown) => {
      const paperId = roomId(payload, 'examTypeId');
      const paper = paperId ? app.records.get('exam_types', paperId) : null;
      if (!claims || !paper || !mayWatchPaper(app, claims, paper)) {
        reply(ack, { ok: false, message: 'Not allowed to join this exam room' });
        return;
      }
      socket.join(paperRoom(paper.id));
      // The right is read again each time: the paper as it now is, the caller as now signed in.
      keeper.admit(member, paperRoom(paper.id), () => {
        const now = app.records.get('exam_types', paper.id);
        return !!claims && !!now && mayWatchPaper(app, claims, now);
      });
      reply(ack, { ok: true });
    });
    socket.on('leaveExamRoom', (payload: unknown, ack?: unknown) => {
      const paperId = roomId(payload, 'examTypeId');
      if (paperId) keeper.release(member, paperRoom(paperId));
      reply(ack, { ok: true });
    });
  });

  app.emitToRoom = (room, event, payload) => {
    if (room) keeper.beforeEmit(room);
    if (room) io.to(room).emit(event, payload);
    else io.emit(event, payload);
  };
  return io;
}
