// The pages the application starts with. The sign-in, sign-up and start pages come at once; every
// other page comes from the full page registry, a chunk of its own that is loaded when the first
// form is sent (signing in) or a page of it is drawn. Parsing every feature and its libraries before the sign-in form could show made
// the window's start-up more than twice a bare web view's.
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

/**
 * A page drawn from the loaded registry: nothing until it is there, then the page, or the
 * placeholder the route table would have shown for a key no page has. A failed load reaches
 * the route's error page.
 */
function deferredPage(key: string, section: boolean, loader: Loader): PageComponent {
  function DeferredPage(props: Record<string, unknown>) {
    const [registry, setRegistry] = useState(loader.loaded);
    const [failure, setFailure] = useState<{ error: unknown } | null>(null);
    useEffect(() => {
      if (registry) return;
      let current = true;
      loader.get().then(
        (loaded) => current && setRegistry(loaded),
        (error: unknown) => current && setFailure({ error }),
      );
      return () => {
        current = false;
      };
    }, [registry]);
    if (failure) throw failure.error;
    if (!registry) return null;
    const Page = registry[key];
    if (Page) return <Page {...props} />;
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
 * A registry for `table` whose pages outside `first` come from `load` when first drawn.
 * `preload` starts that load early (when signing in), so a sign-in rarely waits for it.
 */
export function startupRegistry(
  table: RouteRecord[],
  first: PageRegistry,
  load: LoadRegistry,
): { registry: PageRegistry; preload: () => void } {
  const loader = registryLoader(load);
  const registry: Record<string, PageComponent> = { ...first };
  for (const [key, section] of pageKeys(table)) {
    if (!(key in registry)) registry[key] = deferredPage(key, section, loader);
  }
  return {
    registry,
    preload: () => {
      loader.get().catch(() => undefined);
    },
  };
}
