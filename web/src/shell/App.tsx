// The application root: the start-up effects, the router over the route table (created once)
// and the message channel.
import { useEffect, useState } from 'react';
import { createBrowserRouter, RouterProvider, type RouteObject } from 'react-router-dom';
import { DownloadCenter } from '../ui/downloads';
import { AppPortals } from '../ui/store';
import { BridgeState } from './BridgeState';
import { createRoutes, type PageRegistry } from './routes/createRoutes';
import { ROUTE_TABLE } from './routes/table';
import { useStartupEffects, type StartupDeps } from './startup/useStartupEffects';
import { FIRST_PAGES, startupRegistry } from './startupPages';
import { UpdateNotification } from './update/UpdateNotification';

// Every page but the first ones comes with the full registry, a chunk of its own.
const STARTUP_PAGES = startupRegistry(ROUTE_TABLE, FIRST_PAGES, () =>
  import('./pageRegistry').then((m) => m.PAGE_REGISTRY),
);

/**
 * Starts loading the remaining pages (if any) when a form is first sent: signing in, whose
 * answer takes longer than reading them. Reading them holds the page's thread for a moment,
 * which would otherwise fall on the sign-in form just drawn, its first keystrokes, and every
 * check of the form. A page drawn before then loads them itself.
 */
function usePreloadOnFirstSubmit(preload: (() => void) | null) {
  useEffect(() => {
    if (!preload) return;
    const start = () => {
      document.removeEventListener('submit', start, true);
      preload();
    };
    document.addEventListener('submit', start, true);
    return () => document.removeEventListener('submit', start, true);
  }, [preload]);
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
  usePreloadOnFirstSubmit(registry === STARTUP_PAGES.registry ? STARTUP_PAGES.preload : null);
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
