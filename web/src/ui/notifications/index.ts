export { NotificationsBell, badgeText, BELL_PAGE_SIZE } from './NotificationsBell';
export { NotificationsPage } from './NotificationsPage';
export { NotificationItem } from './NotificationItem';
export { useNotifications, type NotificationFilter } from './useNotifications';
export { notificationAge } from './notificationAge';
export { notificationRoute } from './notificationRoutes';
export { NotificationHub, pageNotificationHub } from './notificationHub';
export type { NotificationRecord } from './notificationRecord';
