// The application root: the start-up effects, the router over the route table (created once)
// and the message channel.
import { useState } from 'react';
import { createBrowserRouter, RouterProvider, type RouteObject } from 'react-router-dom';
import { DownloadCenter } from '../ui/downloads';
import { AppPortals } from '../ui/store';
import { BridgeState } from './BridgeState';
import { PAGE_REGISTRY } from './pageRegistry';
import { createRoutes, type PageRegistry } from './routes/createRoutes';
import { ROUTE_TABLE } from './routes/table';
import { useStartupEffects, type StartupDeps } from './startup/useStartupEffects';

type RouterFactory = (routes: RouteObject[]) => ReturnType<typeof createBrowserRouter>;

export function App({
  createRouter = createBrowserRouter,
  registry = PAGE_REGISTRY,
  startup,
}: {
  createRouter?: RouterFactory;
  registry?: PageRegistry;
  startup?: StartupDeps;
}) {
  useStartupEffects(startup);
  const [router] = useState(() => createRouter(createRoutes(ROUTE_TABLE, registry)));
  return (
    <>
      <RouterProvider router={router} />
      <AppPortals />
      <BridgeState />
      <DownloadCenter />
    </>
  );
}
