import { STORE_DECLARATIONS } from '@tvh/common/stores/declared/index';
import type { RequestCtx } from '../../appTypes.js';
import type { Schema } from '../../graphql/execute.js';
import { buildPublishedSchema, PublishedSchema } from '../../graphql/published.js';
import type { ServerModule } from './serverModule.js';
import { pullPageTypes, syncTypeDefs } from './syncTypeDefs.js';

/** The schema the modules publish for the root fields they compose into. */
export function publishedSchemaOf(
  modules: readonly ServerModule[],
  roots: Schema<RequestCtx>,
): PublishedSchema {
  const replaced = new Set(modules.flatMap((m) => m.replaces));
  const typeDefs = [syncTypeDefs(replaced), ...modules.map((m) => m.typeDefs).filter(Boolean)];
  return new PublishedSchema(
    buildPublishedSchema(roots, typeDefs, STORE_DECLARATIONS, pullPageTypes()),
  );
}
