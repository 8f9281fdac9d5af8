// A fresh application store per test, with the toasts it was sent collected in order.
import type { ReactNode } from 'react';
import { Provider } from 'react-redux';
import { createAppStore, type AppStore } from '../../src/ui/store/createAppStore';
import type { MirrorDb } from '../../src/ui/store/localMirror';

export interface StoreHarness {
  store: AppStore;
  /** Every message sent through the channel, as [result, message]. */
  toasts: Array<[string, string]>;
  wrap(children: ReactNode): JSX.Element;
}

const noMirror = {
  put: async () => undefined,
  bulkPut: async () => undefined,
  putTeacher: async () => undefined,
};

/** `mirror`: where the store writes the records it holds; by default nowhere. */
export function storeHarness(mirror: MirrorDb = noMirror): StoreHarness {
  const store = createAppStore(mirror, { warn: () => undefined, error: () => undefined });
  const toasts: Array<[string, string]> = [];
  let last = store.getState().notification;
  store.subscribe(() => {
    const n = store.getState().notification;
    if (n !== last && n.notify) toasts.push([n.result, n.message]);
    last = n;
  });
  return {
    store,
    toasts,
    wrap: (children) => <Provider store={store}>{children}</Provider>,
  };
}
