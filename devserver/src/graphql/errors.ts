export type ErrorCode =
  | 'UNAUTHENTICATED'
  | 'FORBIDDEN'
  | 'NOT_FOUND'
  | 'BAD_USER_INPUT'
  | 'GRAPHQL_PARSE_FAILED'
  | 'GRAPHQL_VALIDATION_FAILED'
  | 'INTERNAL_SERVER_ERROR';

/** An error answered to the client with `extensions.code`. */
export class GqlError extends Error {
  constructor(
    readonly code: ErrorCode | string,
    message: string,
    /** More the client reads beside the code, such as the slots a refusal is about. */
    readonly extra: Record<string, unknown> = {},
  ) {
    super(message);
  }
}

export const unauthenticated = (message = 'You must be signed in.') =>
  new GqlError('UNAUTHENTICATED', message);
export const forbidden = (message = 'You are not allowed to do this.') =>
  new GqlError('FORBIDDEN', message);
export const notFound = (message = 'Not found.') => new GqlError('NOT_FOUND', message);
export const badInput = (message: string) => new GqlError('BAD_USER_INPUT', message);
