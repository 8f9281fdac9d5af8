import type { FieldNode } from 'graphql';
import { GqlError } from './errors.js';
import { argumentsOf } from './fieldArguments.js';
import { askedPageSize, MAX_PAGE_SIZE } from './pageSize.js';

/**
 * What one request may cost, fragments spread out: every field selection counts, as often as it
 * is selected, times the page sizes of the lists around it. A root field runs a resolver that may read a whole store, so it
 * weighs as much as a thousand selected fields; the application's largest documents, at the
 * largest page any operation serves, stay well inside the limit.
 */
export const MAX_COST = 300_000;
export const ROOT_FIELD_COST = 1_000;
export { MAX_PAGE_SIZE };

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

/**
 * How many items the field's answer may list, read from its arguments as its resolver reads
 * them. A root field that names no page size answers as many items as its resolver decides
 * (a default page, or the whole store): not knowable here, so it counts as the largest page.
 * Below the root a field without a page size is one item, or a list kept inside one record.
 */
export function pageSizeOf(
  field: FieldNode,
  variables: Record<string, unknown>,
  root = false,
): number {
  return askedPageSize(argumentsOf(field, variables)) ?? (root ? MAX_PAGE_SIZE : 1);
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
