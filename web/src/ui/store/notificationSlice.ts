// The message channel: one slot for toasts, the progress layer and alerts, and one for the
// status line of long-running work.
import { createSlice, type PayloadAction } from '@reduxjs/toolkit';

/** Results with an effect: toasts, the progress layer ("loading") and the dialog ("alert"). */
export type NotificationResult =
  | 'success'
  | 'error'
  | 'warning'
  | 'info'
  | 'loading'
  | 'alert'
  | (string & {});

export interface NotificationMessage {
  result: NotificationResult;
  message: string;
  header?: string;
}

export interface ShownAlert {
  message: string;
  header: string;
}

export interface NotificationState {
  result: string;
  message: string;
  header: string;
  notify: boolean;
  id: number | null;
  /** The alert on screen: it waits for its "Ok" even when toasts follow it into the slot. */
  alert: ShownAlert | null;
}

export type StatusResult = 'loading' | 'success' | 'error' | (string & {});

export interface StatusState {
  result: string;
  message: string;
  notify: boolean;
  /** Read out by a screen reader. A sync's every step is shown but not spoken. */
  announce: boolean;
}

export function notificationPayload(
  result: NotificationResult,
  message: string,
  header?: string,
): NotificationMessage {
  return { result, message, header };
}

let lastMessageId = 0;

/** The time of sending, moved on by one when two messages are sent in the same millisecond. */
function nextMessageId(): number {
  lastMessageId = Math.max(Date.now(), lastMessageId + 1);
  return lastMessageId;
}

const notificationSlice = createSlice({
  name: 'notification',
  initialState: {
    result: '',
    message: '',
    header: '',
    notify: false,
    id: null,
    alert: null,
  } as NotificationState,
  reducers: {
    setNotification: {
      // The id is the time of sending, so the same text sent twice is two messages.
      reducer(state, action: PayloadAction<NotificationMessage & { id: number }>) {
        state.notify = true;
        state.result = action.payload.result ?? '';
        state.message = action.payload.message ?? '';
        state.header = action.payload.header ?? '';
        state.id = action.payload.id;
        // A later toast must not take the alert away unread: the session's end waits for its
        // "Ok" before it leaves for the sign-in page. A new alert or progress layer replaces it.
        if (state.result === 'alert')
          state.alert = { message: state.message, header: state.header };
        else if (state.result === 'loading') state.alert = null;
      },
      prepare(message: NotificationMessage) {
        return { payload: { ...message, id: nextMessageId() } };
      },
    },
    resetNotification(state) {
      state.result = '';
      state.message = '';
      state.header = '';
      state.notify = false;
      state.id = null;
      state.alert = null;
    },
  },
});

const statusSlice = createSlice({
  name: 'status',
  initialState: { result: '', message: '', notify: false, announce: false } as StatusState,
  reducers: {
    setStatus(
      state,
      action: PayloadAction<{ result: StatusResult; message: string; announce?: boolean }>,
    ) {
      state.notify = true;
      state.result = action.payload.result ?? '';
      state.message = action.payload.message ?? '';
      state.announce = action.payload.announce ?? true;
    },
    resetStatus(state) {
      state.result = '';
      state.message = '';
      state.notify = false;
      state.announce = false;
    },
  },
});

export const { setNotification, resetNotification } = notificationSlice.actions;
export const { setStatus, resetStatus } = statusSlice.actions;
export const notificationReducer = notificationSlice.reducer;
export const statusReducer = statusSlice.reducer;
