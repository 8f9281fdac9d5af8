import type { ReactNode } from 'react';
import { Provider } from 'react-redux';
import { createAppStore, type AppStore } from '../../src/ui/store/createAppStore';

const noDb = {
  put: async () => undefined,
  bulkPut: async () => undefined,
  putTeacher: async () => undefined,
};

/**
 * An application store over no database that records every message sent through the channel,
 * in order, as "result: message".
 */
export function channelRecorder() {
  const store: AppStore = createAppStore(noDb, { warn: () => undefined, error: () => undefined });
  const messages: string[] = [];
  let last = store.getState().notification;
  store.subscribe(() => {
    const n = store.getState().notification;
    if (n !== last && n.notify) messages.push(`${n.result}: ${n.message}`);
    last = n;
  });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <Provider store={store}>{children}</Provider>
  );
  return { store, messages, wrapper };
}
