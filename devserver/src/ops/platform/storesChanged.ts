import type { RequestCtx } from '../../appTypes.js';
import type { RootFields } from '../../graphql/execute.js';
import { topics } from '../../pubsub.js';
import { requireAuth, requireOwnSchool } from './guard.js';

export const storesChangedFields: { subscription: RootFields<RequestCtx> } = {
  subscription: {
    storesChanged: {
      type: 'StoresChanged',
      resolve: (args, ctx) => {
        const claims = requireAuth(ctx);
        const school = String(args.school ?? claims.school);
        requireOwnSchool(claims, school);
        return topics.storesChanged(school);
      },
    },
  },
};
