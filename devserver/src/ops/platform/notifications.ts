import type { TokenClaims } from '../../auth/jwt.js';
import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { createNotification } from '../../notifications.js';
import { topics } from '../../pubsub.js';
import type { RecordData } from '../../records.js';
import { requireAuth, requireRole } from './guard.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

/** Whose notifications a caller reads: the school's for administrators, else their own. */
export function recipientOf(claims: TokenClaims): string {
  return claims.role === 'admin' ? claims.school : claims.sub;
}

function mine(ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const me = recipientOf(claims);
  return ctx.app.records
    .list('notifications', { school: claims.school })
    .map((r) => r.data)
    .filter((n) => n.recipient === me);
}

function sortValue(n: RecordData, key: string): string {
  const v = n[key];
  return v === null || v === undefined ? '' : String(v);
}

export const notificationFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
  subscription: RootFields<RequestCtx>;
} = {
  query: {
    notifications: {
      type: 'NotificationPage',
      resolve: (args, ctx) => {
        const input = (args.input ?? {}) as Record<string, unknown>;
        let items = mine(ctx);
        if (typeof input.isRead === 'boolean')
          items = items.filter((n) => n.isRead === input.isRead);
        const key = typeof input.sortBy === 'string' ? input.sortBy : 'createdAt';
        const asc = String(input.sortOrder ?? 'DESC').toUpperCase() === 'ASC';
        items.sort((a, b) => {
          const cmp = sortValue(a, key).localeCompare(sortValue(b, key));
          return asc ? cmp : -cmp;
        });
        const limit = pageSizeFrom(input.limit, 20);
        const offset = /^\d+$/.test(String(input.cursor ?? '')) ? Number(input.cursor) : 0;
        const page = items
          .slice(offset, offset + limit)
          .map((n) => ({ ...n, __typename: 'Notification' }));
        const hasMore = offset + limit < items.length;
        return {
          total: items.length,
          page: Math.floor(offset / limit) + 1,
          limit,
          hasMore,
          cursor: hasMore ? String(offset + limit) : null,
          items: page,
        };
      },
    },
    unreadNotificationCount: {
      type: 'Int',
      resolve: (_args, ctx) => mine(ctx).filter((n) => n.isRead !== true).length,
    },
  },
  mutation: {
    markNotificationRead: {
      type: 'Notification',
      resolve: (args, ctx) => {
        const claims = requireAuth(ctx);
        const rec = ctx.app.records.get('notifications', String(args.id ?? ''));
        if (!rec || rec.deleted || rec.data.recipient !== recipientOf(claims))
          throw notFound('Notification not found.');
        const saved = rec.data.isRead === true ? rec : ctx.app.writer.update(rec, { isRead: true });
        ctx.app.writer.notify(claims.school, ['notifications']);
        return saved.data;
      },
    },
    markAllNotificationsRead: {
      type: 'Boolean',
      resolve: (_args, ctx) => {
        const claims = requireAuth(ctx);
        const me = recipientOf(claims);
        for (const rec of ctx.app.records.list('notifications', { school: claims.school }))
          if (rec.data.recipient === me && rec.data.isRead !== true)
            ctx.app.writer.update(rec, { isRead: true });
        ctx.app.writer.notify(claims.school, ['notifications']);
        return true;
      },
    },
    addPushSubscription: {
      type: 'ActionResult',
      resolve: (args, ctx) => {
        const claims = requireAuth(ctx);
        const sub = args.sub as Record<string, unknown> | null;
        if (!sub || typeof sub.endpoint !== 'string' || !sub.endpoint)
          throw badInput('The push subscription has no endpoint.');
        ctx.app.db
          .prepare(
            `INSERT INTO push_subscriptions (owner, endpoint, subscription) VALUES (?, ?, ?)
             ON CONFLICT(owner, endpoint) DO UPDATE SET subscription = excluded.subscription`,
          )
          .run(recipientOf(claims), sub.endpoint, JSON.stringify(sub));
        return { success: true, message: 'Subscribed to notifications.' };
      },
    },
    sendNotification: {
      type: 'Notification',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const input = (args.input ?? {}) as Record<string, unknown>;
        const recipients = Array.isArray(input.recipients)
          ? input.recipients.map(String)
          : typeof input.recipient === 'string'
            ? [input.recipient]
            : typeof input.recipientId === 'string' && input.recipientId
              ? [input.recipientId]
              : [];
        if (recipients.length === 0) throw badInput('Name who the notification is for.');
        let first: RecordData | null = null;
        for (const r of recipients) {
          const n = createNotification(ctx.app, claims.school, r, input);
          first ??= n;
        }
        return first;
      },
    },
  },
  subscription: {
    notificationCreated: {
      type: 'Notification',
      resolve: (args, ctx) => {
        const claims = requireAuth(ctx);
        const recipient = String(args.recipientId ?? '');
        if (recipient !== recipientOf(claims) && recipient !== claims.sub)
          throw notFound('No such recipient.');
        return topics.notificationCreated(recipient);
      },
    },
  },
};
