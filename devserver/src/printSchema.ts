// Prints the schema the server publishes, as SDL: `npm run -w devserver schema`.
import { printSchema } from 'graphql';
import { SERVER_MODULES } from './ops/index.js';
import { publishedSchemaOf } from './ops/platform/publishedSchema.js';
import { composeServer } from './ops/platform/serverModule.js';

const { schema } = publishedSchemaOf(SERVER_MODULES, composeServer(SERVER_MODULES).schema);
process.stdout.write(`${printSchema(schema)}\n`);
