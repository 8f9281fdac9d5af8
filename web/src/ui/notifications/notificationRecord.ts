// A server notification as the bell and the page show it.
export interface NotificationRecord {
  id: string;
  title: string | null;
  message: string | null;
  type: string | null;
  channel: string | null;
  isRead: boolean;
  createdAt: string | null;
  entity: { model: string | null; id: string | null } | null;
}
