// The application root: the start-up effects, the router over the route table (created once)
// and the message channel.
import { useEffect, useState } from 'react';
import { createBrowserRouter, RouterProvider, type RouteObject } from 'react-router-dom';
import { readSchemaAhead } from '../db/lifecycle';
import { afterNextPaint } from '../ui/afterNextPaint';
import { DownloadCenter } from '../ui/downloads';
import { AppPortals } from '../ui/store';
import { BridgeState } from './BridgeState';
import { createRoutes, type PageRegistry } from './routes/createRoutes';
import { ROUTE_TABLE } from './routes/table';
import { useStartupEffects, type StartupDeps } from './startup/useStartupEffects';
import { FIRST_PAGES, startupRegistry } from './startupPages';
import { UpdateNotification } from './update/UpdateNotification';

// Every page but the first ones comes later: the role areas in a small chunk of their own, the
// rest with the full registry.
const STARTUP_PAGES = startupRegistry(ROUTE_TABLE, FIRST_PAGES, [
  () => import('./areaPages').then((m) => m.AREA_PAGES),
  () => import('./pageRegistry').then((m) => m.PAGE_REGISTRY),
]);

/**
 * Reads the role areas and the database schema in the first idle moment after the first paint:
 * small pieces, over before a keystroke could wait on them, so the area a sign-in opens and the
 * database it opens are ready when it is sent. The rest of the pages follow once the area has
 * been drawn (the registry reads them itself).
 */
function usePreloadFirst(preloadFirst: (() => void) | null) {
  useEffect(
    () =>
      preloadFirst
        ? afterNextPaint(() => {
            preloadFirst();
            readSchemaAhead();
          })
        : undefined,
    [preloadFirst],
  );
}

type RouterFactory = (routes: RouteObject[]) => ReturnType<typeof createBrowserRouter>;

export function App({
  createRouter = createBrowserRouter,
  registry = STARTUP_PAGES.registry,
  startup,
}: {
  createRouter?: RouterFactory;
  registry?: PageRegistry;
  startup?: StartupDeps;
}) {
  useStartupEffects(startup);
  usePreloadFirst(registry === STARTUP_PAGES.registry ? STARTUP_PAGES.preloadFirst : null);
  const [router] = useState(() => createRouter(createRoutes(ROUTE_TABLE, registry)));
  return (
    <>
      <RouterProvider router={router} />
      <AppPortals />
      <UpdateNotification />
      <BridgeState />
      <DownloadCenter />
    </>
  );
}
