import type { DocumentNode } from 'graphql';
import { parseWhenUsed } from './parseWhenUsed';
import { SYNC_RESULT_FRAGMENT, type PlainRead } from '@tvh/common/stores/storeOperations';

// What the server answers to every push: which changes it applied, which it refused or
// deferred (with its own copy of the record), and the server ids given to new records.
export const SYNC_RESULT_FRAGMENT_TEXT = `
  fragment ${SYNC_RESULT_FRAGMENT.name} on ${SYNC_RESULT_FRAGMENT.onType} {
    success
    syncedIds
    conflicts { id kind reason serverVersion clientVersion }
    idMappings { tempId realId }
  }
`;

/** `selection` null: the page's records arrive as one JSON value under `items`. */
export function pullDocument(
  operation: string,
  field: string,
  selection: string | null,
): DocumentNode {
  const items = selection === null ? 'items' : `items { ${selection} }`;
  return parseWhenUsed(`
    query ${operation}($input: SyncInput!) {
      ${field}(input: $input) { hasMore cursor lastSync ${items} }
    }
  `);
}

export function pushDocument(operation: string, field: string): DocumentNode {
  return parseWhenUsed(`
    mutation ${operation}($input: SyncMutationInput!) {
      ${field}(input: $input) { ...${SYNC_RESULT_FRAGMENT.name} }
    }
    ${SYNC_RESULT_FRAGMENT_TEXT}
  `);
}

// The clubs and weekly reports read pages by `hasMore` as well as by totals.
const READS_WITH_HAS_MORE = new Set(['GetClubs', 'GetWeeklyReports']);

export function plainReadDocument(read: PlainRead): DocumentNode {
  const more = READS_WITH_HAS_MORE.has(read.operation) ? ' hasMore' : '';
  return parseWhenUsed(`
    query ${read.operation}($input: ${read.inputType}) {
      ${read.field}(input: $input) { items { ${read.selection} } total page limit${more} }
    }
  `);
}
