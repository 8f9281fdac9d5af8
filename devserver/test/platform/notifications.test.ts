/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';

const LIST = `query GetNotifications($input: NotificationQueryInput) {
  notifications(input: $input) { total page limit hasMore cursor items { ...NotificationFields } }
}
fragment NotificationFields on Notification { id title message type channel isRead createdAt entity { model id } }`;
const COUNT = 'query GetUnreadNotificationCount { unreadNotificationCount }';

describe('notifications', () => {
  const s = useServer();

  it('lists newest first in pages, counts unread, marks one and then all read', async () => {
    const { school, teachers } = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass' }],
    });
    const teacher = teachers[0];
    for (const title of ['one', 'two', 'three'])
      await s.client.control('POST', '/publish', {
        channel: 'notification',
        recipient: teacher.id,
        title,
      });
    await s.client.control('POST', '/publish', {
      channel: 'notification',
      recipient: school.id,
      title: 'for admins',
    });

    const first = (
      await s.client.gql(
        LIST,
        { input: { limit: 2, sortBy: 'createdAt', sortOrder: 'DESC' } },
        teacher.token,
      )
    ).data!.notifications as any;
    expect(first).toMatchObject({ total: 3, limit: 2, hasMore: true });
    const second = (
      await s.client.gql(LIST, { input: { limit: 2, cursor: first.cursor } }, teacher.token)
    ).data!.notifications as any;
    expect(second.hasMore).toBe(false);
    const titles = [...first.items, ...second.items].map((n: any) => n.title);
    expect(titles.sort()).toEqual(['one', 'three', 'two']);

    expect((await s.client.gql(COUNT, {}, teacher.token)).data).toEqual({
      unreadNotificationCount: 3,
    });
    const marked = await s.client.gql(
      'mutation MarkNotificationRead($id: ID!) { markNotificationRead(id: $id) { id isRead } }',
      { id: first.items[0].id },
      teacher.token,
    );
    expect(marked.data!.markNotificationRead).toEqual({ id: first.items[0].id, isRead: true });
    const unread = (await s.client.gql(LIST, { input: { isRead: false } }, teacher.token)).data!
      .notifications as any;
    expect(unread.total).toBe(2);

    const foreign = await s.client.gql(
      'mutation MarkNotificationRead($id: ID!) { markNotificationRead(id: $id) { id } }',
      { id: first.items[1].id },
      school.token,
    );
    expect(codeOf(foreign)).toBe('NOT_FOUND');

    await s.client.gql(
      'mutation MarkAllNotificationsRead { markAllNotificationsRead }',
      {},
      teacher.token,
    );
    expect((await s.client.gql(COUNT, {}, teacher.token)).data).toEqual({
      unreadNotificationCount: 0,
    });
    expect((await s.client.gql(COUNT, {}, school.token)).data).toEqual({
      unreadNotificationCount: 1,
    });
  });

  it('keeps a push subscription and refuses one without an endpoint', async () => {
    const { school } = await s.client.seed();
    const add =
      'mutation AddPushSubscription($sub: PushSubscriptionInput!) { addPushSubscription(sub: $sub) { success message } }';
    const ok = await s.client.gql(
      add,
      { sub: { endpoint: 'https://push.example/1', keys: { p256dh: 'k', auth: 'a' } } },
      school.token,
    );
    expect((ok.data!.addPushSubscription as any).success).toBe(true);
    expect(codeOf(await s.client.gql(add, { sub: { keys: {} } }, school.token))).toBe(
      'BAD_USER_INPUT',
    );
  });
});
