import { parseWhenUsed } from './parseWhenUsed';
import type {
  AddPushSubscriptionAnswer,
  AddPushSubscriptionVariables,
  GetNotificationsAnswer,
  GetNotificationsVariables,
  GetUnreadNotificationCountAnswer,
  GetUnreadNotificationCountVariables,
  MarkAllNotificationsReadAnswer,
  MarkAllNotificationsReadVariables,
  MarkNotificationReadAnswer,
  MarkNotificationReadVariables,
  OnNotificationCreatedAnswer,
  OnNotificationCreatedVariables,
} from '@/sync/answers.generated';

const NOTIFICATION_FIELDS = `
  fragment NotificationFields on Notification {
    id
    title
    message
    type
    channel
    isRead
    createdAt
    entity {
      model
      id
    }
  }
`;

export const GET_NOTIFICATIONS = parseWhenUsed<GetNotificationsAnswer, GetNotificationsVariables>(`
  query GetNotifications($input: NotificationQueryInput) {
    notifications(input: $input) {
      total
      page
      limit
      hasMore
      cursor
      items {
        ...NotificationFields
      }
    }
  }
  ${NOTIFICATION_FIELDS}
`);

export const GET_UNREAD_NOTIFICATION_COUNT = parseWhenUsed<
  GetUnreadNotificationCountAnswer,
  GetUnreadNotificationCountVariables
>(`
  query GetUnreadNotificationCount {
    unreadNotificationCount
  }
`);

export const MARK_NOTIFICATION_READ = parseWhenUsed<
  MarkNotificationReadAnswer,
  MarkNotificationReadVariables
>(`
  mutation MarkNotificationRead($id: ID!) {
    markNotificationRead(id: $id) {
      ...NotificationFields
    }
  }
  ${NOTIFICATION_FIELDS}
`);

export const MARK_ALL_NOTIFICATIONS_READ = parseWhenUsed<
  MarkAllNotificationsReadAnswer,
  MarkAllNotificationsReadVariables
>(`
  mutation MarkAllNotificationsRead {
    markAllNotificationsRead
  }
`);

export const ON_NOTIFICATION_CREATED = parseWhenUsed<
  OnNotificationCreatedAnswer,
  OnNotificationCreatedVariables
>(`
  subscription OnNotificationCreated($recipientId: ID!) {
    notificationCreated(recipientId: $recipientId) {
      ...NotificationFields
    }
  }
  ${NOTIFICATION_FIELDS}
`);

export const ADD_PUSH_SUBSCRIPTION = parseWhenUsed<
  AddPushSubscriptionAnswer,
  AddPushSubscriptionVariables
>(`
  mutation AddPushSubscription($sub: PushSubscriptionInput!) {
    addPushSubscription(sub: $sub) {
      success
      message
    }
  }
`);
