// The client answers GraphQL errors beside the data instead of throwing; a page treats the first
// one as the failure of its request.

export interface ServerAnswer<T> {
  data?: T | null;
  errors?: readonly { message: string }[];
}

export function dataOrThrow<T>(answer: ServerAnswer<T>): T | null | undefined {
  const first = answer.errors?.[0];
  if (first) throw new Error(first.message);
  return answer.data;
}

export function errorText(err: unknown): string {
  if (err instanceof Error) return err.message || String(err);
  return String(err);
}
