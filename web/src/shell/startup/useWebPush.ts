import { getApolloContext } from '@apollo/client';
import { useContext, useEffect } from 'react';
import { ADD_PUSH_SUBSCRIPTION } from '../../sync/operations/notificationDocuments';
import { buildServerSettings } from '../../sync/serverSettings';
import { mutateOrThrow } from '../../ui/data/serverCall';

export interface WebPushDeps {
  /** The page's service workers, or undefined where the page has none. */
  serviceWorker(): Pick<ServiceWorkerContainer, 'getRegistration'> | undefined;
  pushSupported(): boolean;
  requestPermission(): Promise<NotificationPermission | string>;
  publicKey: string;
  send(subscription: PushSubscriptionJSON): Promise<unknown>;
  logError(...args: unknown[]): void;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/**
 * Registers this computer for web push. The page registers no service worker of its own, so it
 * checks for an active one instead of waiting for one that never comes.
 */
export async function registerWebPush(deps: WebPushDeps) {
  const container = deps.serviceWorker();
  if (!container || !deps.pushSupported()) return;
  try {
    const permission = await deps.requestPermission();
    if (permission !== 'granted') return;
    const registration = await container.getRegistration();
    if (!registration?.active) throw new Error('No service worker is active on this page.');
    const subscription = await registration.pushManager.subscribe({
      userVisibleOnly: true,
      ...(deps.publicKey ? { applicationServerKey: deps.publicKey } : {}),
    });
    await deps.send(subscription.toJSON());
  } catch (error) {
    deps.logError('[push] registration failed:', messageOf(error));
  }
}

export function useWebPush(deps?: Partial<WebPushDeps>) {
  const client = useContext(getApolloContext()).client;
  useEffect(() => {
    void registerWebPush({
      serviceWorker: () => globalThis.navigator?.serviceWorker,
      pushSupported: () => 'PushManager' in globalThis,
      requestPermission: async () =>
        (await globalThis.Notification?.requestPermission()) ?? 'default',
      publicKey: buildServerSettings().pushPublicKey,
      send: async (sub) => {
        if (!client) throw new Error('The GraphQL client is missing.');
        await mutateOrThrow(client, ADD_PUSH_SUBSCRIPTION, { sub });
      },
      logError: (...args) => console.error(...args),
      ...deps,
    });
    // Once per page: the registration outlives any change of the options handed in.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}
