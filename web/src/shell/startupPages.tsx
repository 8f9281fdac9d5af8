// The pages the application starts with. The sign-in, sign-up and start pages come at once; the
// role areas come in a small chunk read in the first idle moment after the first paint; every
// other page comes from the full page registry, a chunk of its own that is read in the idle
// moment after the first page of a later chunk (the area a sign-in opens) has been drawn, or when
// a page of it is drawn. Parsing every feature and its libraries before the sign-in form could
// show made the window's start-up more than twice a bare web view's; reading them while the form
// is filled in holds its keystrokes, and reading them while a sign-in runs holds the server's
// answer and the key on the page's thread, so the area came a second late.
import { useEffect, useState } from 'react';
import { Login } from '../auth/pages/Login';
import { Signup } from '../auth/pages/Signup';
import { StaffPendingApprovals } from '../auth/pages/StaffPendingApprovals';
import { VerifyEmail } from '../auth/pages/VerifyEmail';
import { Welcome } from '../auth/pages/Welcome';
import {
  AdminLoginPage,
  NonTeachingSignupPage,
  StaffLoginPage,
  TeacherLoginPage,
  TeacherSignupPage,
} from '../auth/pages/signInPages';
import { afterNextPaint } from '../ui/afterNextPaint';
import { FallbackComponent } from './pages/FallbackComponent';
import { LandingPage } from './pages/LandingPage';
import { NotFoundPage } from './pages/NotFoundPage';
import { PagePlaceholder, SectionPlaceholder } from './pages/PagePlaceholder';
import type { PageComponent, PageRegistry } from './routes/createRoutes';
import type { RouteRecord } from './routes/routeRecord';

type LoadRegistry = () => Promise<PageRegistry>;

/** The pages a window may show before the rest have loaded: a fresh start lands on one of them. */
export const FIRST_PAGES: PageRegistry = {
  landing: LandingPage,
  'not-found': NotFoundPage,
  'app-error': FallbackComponent,
  'login-frame': Login,
  'admin-sign-in': AdminLoginPage,
  'teacher-sign-in': TeacherLoginPage,
  'staff-sign-in': StaffLoginPage,
  'signup-frame': Signup,
  'teacher-sign-up': TeacherSignupPage,
  'staff-sign-up': NonTeachingSignupPage,
  'verify-email': VerifyEmail,
  welcome: Welcome,
  'staff-approvals': StaffPendingApprovals as PageComponent,
};

/**
 * Loads a registry once; a failed load is tried again by the next page that asks. `loaded` is
 * the registry once it is there, so a page drawn afterwards shows at once, without a blank frame.
 */
export function registryLoader(load: LoadRegistry) {
  const state: { loaded: PageRegistry | null; loading: Promise<PageRegistry> | null } = {
    loaded: null,
    loading: null,
  };
  const get = (): Promise<PageRegistry> => {
    state.loading ??= load().then(
      (registry) => (state.loaded = registry),
      (error: unknown) => {
        state.loading = null;
        throw error;
      },
    );
    return state.loading;
  };
  return { get, loaded: () => state.loaded };
}

type Loader = ReturnType<typeof registryLoader>;

/** A page of the loaded registries, `missing` when every one is loaded and none has it. */
function lookUp(loaders: readonly Loader[], key: string): PageComponent | 'missing' | 'unknown' {
  let everyLoaded = true;
  for (const loader of loaders) {
    const registry = loader.loaded();
    if (!registry) everyLoaded = false;
    else if (registry[key]) return registry[key];
  }
  return everyLoaded ? 'missing' : 'unknown';
}

/**
 * A page drawn from the registries as they load, in order: nothing until one that has it is
 * there, then the page, or the placeholder the route table would have shown for a key no page
 * has. A failed load reaches the route's error page.
 */
function deferredPage(
  key: string,
  section: boolean,
  loaders: readonly Loader[],
  drawn: () => void,
): PageComponent {
  function DeferredPage(props: Record<string, unknown>) {
    const [, setLoads] = useState(0);
    const [failure, setFailure] = useState<{ error: unknown } | null>(null);
    const found = lookUp(loaders, key);
    useEffect(() => {
      if (found !== 'unknown') {
        drawn();
        return;
      }
      let current = true;
      (async () => {
        for (const loader of loaders) {
          await loader.get();
          if (!current) return;
          if (lookUp(loaders, key) !== 'unknown') return setLoads((n) => n + 1);
        }
      })().catch((error: unknown) => current && setFailure({ error }));
      return () => {
        current = false;
      };
    }, [found]);
    if (failure) throw failure.error;
    if (found === 'unknown') return null;
    if (found !== 'missing') {
      const Page = found;
      return <Page {...props} />;
    }
    return section ? <SectionPlaceholder /> : <PagePlaceholder pageKey={key} />;
  }
  DeferredPage.displayName = `Deferred(${key})`;
  return DeferredPage;
}

/** Every page key of the table, and whether a line with that key has pages under it. */
function pageKeys(table: RouteRecord[], keys = new Map<string, boolean>()) {
  for (const record of table) {
    if (record.page) keys.set(record.page, (keys.get(record.page) ?? false) || !!record.children);
    if (record.errorPage) keys.set(record.errorPage, keys.get(record.errorPage) ?? false);
    if (record.children) pageKeys(record.children, keys);
  }
  return keys;
}

/**
 * A registry for `table` whose pages outside `first` come from `loads` when first drawn, each
 * from the first of them that has it; the last holds every page. `preload` reads them all in
 * order; `preloadFirst` reads only the first, small one. Once a page of them has been drawn, the
 * rest are read in the idle moment after that frame, so the next page opened rarely waits.
 */
export function startupRegistry(
  table: RouteRecord[],
  first: PageRegistry,
  loads: readonly LoadRegistry[],
): { registry: PageRegistry; preload: () => void; preloadFirst: () => void } {
  const loaders = loads.map(registryLoader);
  const preload = () => {
    void (async () => {
      for (const loader of loaders) await loader.get();
    })().catch(() => undefined);
  };
  let restAsked = false;
  const readRestAfterDraw = () => {
    if (restAsked) return;
    restAsked = true;
    afterNextPaint(preload);
  };
  const registry: Record<string, PageComponent> = { ...first };
  for (const [key, section] of pageKeys(table)) {
    if (!(key in registry)) registry[key] = deferredPage(key, section, loaders, readRestAfterDraw);
  }
  return {
    registry,
    preload,
    preloadFirst: () => {
      loaders[0]?.get().catch(() => undefined);
    },
  };
}
