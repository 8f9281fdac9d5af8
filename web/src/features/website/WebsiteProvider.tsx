// The one loaded copy of the school's website that every website screen shares, and the
// actions that change it. Each action re-reads the site before it reports success, so a screen
// always rebuilds its working copy from what the server now holds.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useState,
  type ReactNode,
} from 'react';
import { mutateOrThrow, queryOrThrow } from '../../ui/data/serverCall';
import { useNotify, type NotifyKind } from '../../ui/kit';
import * as docs from './api/websiteDocuments';
import { withoutIds } from './model/withoutIds';
import type { SchoolWebsite } from './model/types';

export const SAVED = "Draft saved. Publish when you're ready.";
export const PUBLISHED = 'Published — your website is updated.';
export const DISCARDED = 'Unpublished changes discarded.';
export const SETTINGS_SAVED = 'Website settings saved.';
export const DOMAIN_ADDED = "Domain added. We'll confirm when it's connected.";
export const DOMAIN_REMOVED = 'Domain removed.';
export const PREVIEW_ROTATED = 'New preview link created. The old one no longer works.';
const FALLBACK_ERROR = 'Something went wrong.';

export interface WebsiteSettingsInput {
  enabled?: boolean;
  subdomain?: string;
}

export interface WebsiteContext {
  site: SchoolWebsite | null;
  loading: boolean;
  error: string | null;
  busy: boolean;
  refetch: () => Promise<void>;
  notify: (kind: NotifyKind, text: string) => void;
  save: (content: Record<string, unknown>, message?: string) => Promise<boolean>;
  publish: () => Promise<boolean>;
  discard: () => Promise<boolean>;
  updateSettings: (settings: WebsiteSettingsInput, message?: string) => Promise<boolean>;
  addDomain: (domain: string) => Promise<boolean>;
  removeDomain: (domain: string) => Promise<boolean>;
  rotatePreview: () => Promise<boolean>;
}

const Context = createContext<WebsiteContext | null>(null);

export function errorText(err: unknown): string {
  return err instanceof Error && err.message ? err.message : FALLBACK_ERROR;
}

export function WebsiteProvider({ children }: { children: ReactNode }) {
  const client = useApolloClient();
  const notify = useNotify();
  const [site, setSite] = useState<SchoolWebsite | null>(null);
  const [answered, setAnswered] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);

  const read = useCallback(async () => {
    const data = await queryOrThrow<{ schoolWebsite: SchoolWebsite | null }>(
      client,
      docs.GET_SCHOOL_WEBSITE,
    );
    setSite(data.schoolWebsite ?? null);
    setError(null);
  }, [client]);

  useEffect(() => {
    read()
      .catch((err: unknown) => setError(errorText(err)))
      .finally(() => setAnswered(true));
  }, [read]);

  // A re-read that fails keeps the copy the screens have; the next action reads again.
  const refetch = useCallback(() => read().catch(() => undefined), [read]);

  const run = useCallback(
    async (mutation: DocumentNode, variables: Record<string, unknown>, success: string) => {
      setBusy(true);
      try {
        await mutateOrThrow(client, mutation, variables);
        await refetch();
        notify('success', success);
        return true;
      } catch (err) {
        notify('error', errorText(err));
        return false;
      } finally {
        setBusy(false);
      }
    },
    [client, notify, refetch],
  );

  const value = useMemo<WebsiteContext>(
    () => ({
      site,
      loading: !answered,
      error,
      busy,
      refetch,
      notify,
      save: (content, message) =>
        run(docs.SAVE_SCHOOL_WEBSITE_DRAFT, { input: withoutIds(content) }, message ?? SAVED),
      publish: () => run(docs.PUBLISH_SCHOOL_WEBSITE, {}, PUBLISHED),
      discard: () => run(docs.DISCARD_SCHOOL_WEBSITE_DRAFT, {}, DISCARDED),
      updateSettings: (settings, message) =>
        run(docs.UPDATE_SCHOOL_WEBSITE_SETTINGS, { input: settings }, message ?? SETTINGS_SAVED),
      addDomain: (domain) => run(docs.ADD_SCHOOL_WEBSITE_DOMAIN, { domain }, DOMAIN_ADDED),
      removeDomain: (domain) => run(docs.REMOVE_SCHOOL_WEBSITE_DOMAIN, { domain }, DOMAIN_REMOVED),
      rotatePreview: () => run(docs.ROTATE_SCHOOL_WEBSITE_PREVIEW_TOKEN, {}, PREVIEW_ROTATED),
    }),
    [site, answered, error, busy, refetch, notify, run],
  );
  return <Context.Provider value={value}>{children}</Context.Provider>;
}

export function useWebsite(): WebsiteContext {
  const context = useContext(Context);
  if (!context) throw new Error('useWebsite must be used inside <WebsiteProvider>');
  return context;
}
