// Turns the route table into the router's routes: each line's page comes from the page
// registry; a page not built yet shows a placeholder that names it.
import type { ComponentType } from 'react';
import { matchRoutes, Navigate, type RouteObject } from 'react-router-dom';
import { PermissionGuard } from '../../ui/permissions';
import { PagePlaceholder, SectionPlaceholder } from '../pages/PagePlaceholder';
import type { Owner, RouteRecord } from './routeRecord';

/** A page receives the properties its route line gives it. */
export type PageComponent = ComponentType<Record<string, unknown>>;
export type PageRegistry = Readonly<Record<string, PageComponent>>;

function pageOf(record: RouteRecord, registry: PageRegistry) {
  const key = record.page ?? '';
  const Page = registry[key];
  if (Page) return <Page {...record.props} />;
  return record.children ? <SectionPlaceholder /> : <PagePlaceholder pageKey={key} />;
}

function elementOf(record: RouteRecord, registry: PageRegistry) {
  if (record.redirect) return <Navigate to={record.redirect} replace />;
  if (!record.guard) return pageOf(record, registry);
  return (
    <PermissionGuard role={record.guard.role} permission={record.guard.permission}>
      {pageOf(record, registry)}
    </PermissionGuard>
  );
}

function toRoute(record: RouteRecord, registry: PageRegistry): RouteObject {
  const shared = {
    element: elementOf(record, registry),
    handle: record.handle,
    errorElement: record.errorPage ? elementOf({ page: record.errorPage }, registry) : undefined,
  };
  if (record.index) return { index: true, ...shared };
  return {
    path: record.path || undefined,
    ...shared,
    children: record.children?.map((child) => toRoute(child, registry)),
  };
}

export function createRoutes(table: RouteRecord[], registry: PageRegistry): RouteObject[] {
  return table.map((record) => toRoute(record, registry));
}

/** The page and owner a path reaches, by the same matching the router uses. */
export function describePath(
  table: RouteRecord[],
  pathname: string,
): { page: string | null; owner: Owner | null; redirect: string | null } | null {
  const matches = matchRoutes(table as never, pathname);
  if (!matches) return null;
  const record = matches[matches.length - 1].route as RouteRecord;
  return {
    page: record.page ?? null,
    owner: record.owner ?? null,
    redirect: record.redirect ?? null,
  };
}
