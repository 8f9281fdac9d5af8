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

// Every page but the first ones comes later: the role areas in a small chunk of their own, the
// rest with the full registry.
const STARTUP_PAGES = startupRegistry(ROUTE_TABLE, FIRST_PAGES, [
  () => import('./areaPages').then((m) => m.AREA_PAGES),
  () => import('./pageRegistry').then((m) => m.PAGE_REGISTRY),
]);

type Preloads = Pick<typeof STARTUP_PAGES, 'preload' | 'preloadFirst'>;

/**
 * Reads the role areas in the first idle moment after the first paint: a small piece, over
 * before a keystroke could wait on it, so the area a sign-in opens is ready when it is sent.
 * The rest of the pages are read when a form is first sent: signing in, whose answer takes
 * longer than reading them. Reading them all holds the page's thread for a moment, which would
 * otherwise fall on the sign-in form just drawn, its first keystrokes, and every check of the
 * form. A page drawn before then loads what it needs itself.
 */
function usePreloads(preloads: Preloads | null) {
  useEffect(() => {
    if (!preloads) return;
    const start = () => {
      document.removeEventListener('submit', start, true);
      preloads.preload();
    };
    document.addEventListener('submit', start, true);
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame =
      typeof requestAnimationFrame === 'function'
        ? requestAnimationFrame(() => (timer = setTimeout(preloads.preloadFirst, 0)))
        : undefined;
    return () => {
      document.removeEventListener('submit', start, true);
      if (frame !== undefined) cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [preloads]);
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
  usePreloads(registry === STARTUP_PAGES.registry ? STARTUP_PAGES : null);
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
