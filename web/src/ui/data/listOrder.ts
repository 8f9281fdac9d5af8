// The ordering text a list hook hands to the local database reaches SQL text, so it must be one
// column name and a direction. The database falls back to its default order for other text;
// the hook refuses it instead, so a wrong ordering shows as an error and never reads silently
// in another order.
const ORDER = /^[a-z_][a-z0-9_]*\s+(?:[aA][sS][cC]|[dD][eE][sS][cC])$/;

export function checkedOrderBy(orderBy: string | null | undefined): string | undefined {
  if (orderBy === null || orderBy === undefined || orderBy.trim() === '') return undefined;
  const text = orderBy.trim();
  if (!ORDER.test(text)) {
    throw new Error(
      `[useLoadFromDB] Invalid order "${orderBy}": give one column and ASC or DESC (for example "year DESC")`,
    );
  }
  return text;
}
