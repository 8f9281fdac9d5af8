// Short builders that keep the route table readable as a table.
import type { Owner, RouteRecord } from './routeRecord';

interface Extra {
  /** The needs-connection mark. */
  mark?: boolean;
  props?: Readonly<Record<string, unknown>>;
  errorPage?: string;
  guard?: RouteRecord['guard'];
}

function withExtra(record: RouteRecord, extra: Extra = {}): RouteRecord {
  if (extra.mark) record.handle = { needsConnection: true };
  if (extra.props) record.props = extra.props;
  if (extra.errorPage) record.errorPage = extra.errorPage;
  if (extra.guard) record.guard = extra.guard;
  return record;
}

/** A page at a path. */
export function page(path: string, key: string, owner: Owner, extra?: Extra): RouteRecord {
  return withExtra({ path, page: key, owner }, extra);
}

/** The parent's own page. */
export function home(key: string, owner: Owner, extra?: Extra): RouteRecord {
  return withExtra({ index: true, page: key, owner }, extra);
}

/** A page (usually a layout) with child lines. */
export function area(
  path: string,
  key: string,
  owner: Owner,
  children: RouteRecord[],
  extra?: Extra,
): RouteRecord {
  return withExtra({ path, page: key, owner, children }, extra);
}

/** A path that replaces itself with another. */
export function redirect(path: string, to: string): RouteRecord {
  return { path, redirect: to };
}
