import type { RequestCtx } from '../appTypes.js';
import type { RootFields } from '../graphql/execute.js';
import { requireAuth, requireOwnSchool } from './guard.js';

/**
 * The school's social feed. There is no social network here: the feed holds what the control
 * API seeded into the `social_feed` store, newest first, and is empty otherwise.
 */
export const socialFields: { query: RootFields<RequestCtx> } = {
  query: {
    socialPostFeed: {
      type: 'SocialFeedPage',
      resolve: (args, ctx) => {
        const claims = requireAuth(ctx);
        const school = String(args.school ?? claims.school);
        requireOwnSchool(claims, school);
        const limit =
          Number.isInteger(args.limit) && (args.limit as number) > 0 ? (args.limit as number) : 10;
        const page =
          Number.isInteger(args.page) && (args.page as number) > 0 ? (args.page as number) : 1;
        const all = ctx.app.records
          .list('social_feed', { school })
          .filter((r) => !r.deleted)
          .map((r): Record<string, unknown> => ({ id: r.id, ...r.data }))
          .sort((a, b) => String(b.createdAt ?? '').localeCompare(String(a.createdAt ?? '')));
        const items = all.slice((page - 1) * limit, page * limit);
        return { items, total: all.length, page, limit, hasMore: page * limit < all.length };
      },
    },
  },
};
