import type { AppDispatch } from '@/ui/store/createAppStore';
import { notificationPayload, setNotification } from '@/ui/store/notificationSlice';

/** An alert with its header through the message channel: it waits for the writer's "Ok". */
export const showAlert = (dispatch: AppDispatch, alert: { header: string; message: string }) =>
  dispatch(setNotification(notificationPayload('alert', alert.message, alert.header)));
