// The routes whose pages are built, by role area: what the real-window pass over the screens
// opens (e2e/support/builtRoutes.json holds the same list, checked against this one).
import type { PageRegistry } from './createRoutes';
import type { RouteRecord } from './routeRecord';

export const ROLE_AREAS = ['admin', 'teacher', 'non-teaching-staff'] as const;
export type RoleArea = (typeof ROLE_AREAS)[number];

function join(base: string, path: string | undefined): string {
  if (!path) return base;
  if (path.startsWith('/')) return path;
  return `${base.replace(/\/$/, '')}/${path}`;
}

function collect(records: RouteRecord[], base: string, registry: PageRegistry, out: string[]) {
  for (const record of records) {
    if (record.redirect) continue;
    const path = record.index ? base : join(base, record.path);
    if (record.children) collect(record.children, path, registry, out);
    else if (record.page && record.page !== 'not-found' && registry[record.page]) out.push(path);
  }
}

/** Each role area's built page paths (patterns with their parameters), in table order. */
export function builtRoutesByArea(
  table: RouteRecord[],
  registry: PageRegistry,
): Record<RoleArea, string[]> {
  const all: string[] = [];
  collect(table, '', registry, all);
  const inArea = (area: RoleArea) =>
    all.filter((path) => path === `/${area}` || path.startsWith(`/${area}/`));
  return {
    admin: inArea('admin'),
    teacher: inArea('teacher'),
    'non-teaching-staff': inArea('non-teaching-staff'),
  };
}
