// How a failed sign-in, sign-up or approval request reads on the account pages.

export function errorText(err: unknown): string {
  if (err instanceof Error) return err.message || String(err);
  return String(err);
}
