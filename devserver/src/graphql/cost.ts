import { valueFromASTUntyped, type FieldNode } from 'graphql';
import { GqlError } from './errors.js';

/**
 * What one request may cost, fragments spread out: every field selection counts, as often as it
 * is selected, times the page sizes of the lists around it. A root field runs a resolver that may read a whole store, so it
 * weighs as much as a thousand selected fields; the application's largest documents, at the
 * largest page any operation serves, stay well inside the limit.
 */
export const MAX_COST = 300_000;
export const ROOT_FIELD_COST = 1_000;
/** The largest page any operation answers: a larger page size asks for no more than this. */
export const MAX_PAGE_SIZE = 1_000;

/**
 * Records one request may read from the stores, beyond its heaviest root field: a list read
 * parses every record it reads, some 8 µs each, so this holds the server for under a second.
 * The heaviest field is left out so a school whose one store is larger than this still has
 * its screens answered; it is repeating reads in one request that this limit stops.
 */
export const MAX_RECORD_READS = 100_000;
/**
 * The largest query document read: the application's largest is under 6 KB (pushes carry
 * their records in the variables), so this leaves room for many times that.
 */
export const MAX_DOCUMENT_BYTES = 100 * 1024;

/** Arguments (or input fields) that say how many items a list answer holds. */
const PAGE_SIZE_KEYS = ['limit', 'first', 'last', 'pageSize', 'take'];

/** How many items the field's answer may list: its page size, else one. */
export function pageSizeOf(field: FieldNode, variables: Record<string, unknown>): number {
  let size = 1;
  const consider = (value: unknown) => {
    const n = typeof value === 'number' ? value : Number.NaN;
    if (Number.isFinite(n) && n > size) size = Math.min(Math.floor(n), MAX_PAGE_SIZE);
  };
  for (const arg of field.arguments ?? []) {
    const value = valueFromASTUntyped(arg.value, variables);
    if (PAGE_SIZE_KEYS.includes(arg.name.value)) consider(value);
    else if (value && typeof value === 'object' && !Array.isArray(value))
      for (const key of PAGE_SIZE_KEYS) consider((value as Record<string, unknown>)[key]);
  }
  return size;
}

/** The answer to a request over the cost limit. */
export const tooCostly = () =>
  new GqlError(
    'QUERY_TOO_COSTLY',
    `The request asks for too much at once (cost over ${MAX_COST}). Split it into smaller requests.`,
    { maxCost: MAX_COST },
  );

/** The answer to a request whose store reads are over the limit. */
export const tooManyReads = () =>
  new GqlError(
    'QUERY_TOO_COSTLY',
    `The request asks for too much at once (it reads over ${MAX_RECORD_READS} records). Split it into smaller requests.`,
    { maxRecordReads: MAX_RECORD_READS },
  );

/** The answer to a query document over the size limit, given before it is parsed. */
export const documentTooLarge = () =>
  new GqlError(
    'PAYLOAD_TOO_LARGE',
    `The request's query is larger than ${MAX_DOCUMENT_BYTES / 1024} KB. Split it into smaller requests.`,
    { maxBytes: MAX_DOCUMENT_BYTES },
  );
