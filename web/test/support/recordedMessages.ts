// An application store for component tests, with every message sent to its channel recorded.
import { vi } from 'vitest';
import { createAppStore, type AppStore } from '../../src/ui/store/createAppStore';
import { setNotification } from '../../src/ui/store/notificationSlice';

export interface SentMessage {
  result: string;
  message: string;
}

const noDb = {
  put: async () => undefined,
  bulkPut: async () => undefined,
  putTeacher: async () => undefined,
};

export function storeWithRecordedMessages(): { store: AppStore; sent: SentMessage[] } {
  const store = createAppStore(noDb, { warn: () => undefined, error: () => undefined });
  const sent: SentMessage[] = [];
  const dispatch = store.dispatch;
  vi.spyOn(store, 'dispatch').mockImplementation(((action: {
    type: string;
    payload: SentMessage;
  }) => {
    if (action.type === setNotification.type) {
      sent.push({ result: action.payload.result, message: action.payload.message });
    }
    return dispatch(action as never);
  }) as never);
  return { store, sent };
}
