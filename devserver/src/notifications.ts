import type { App } from './appTypes.js';
import { topics } from './pubsub.js';
import type { RecordData } from './records.js';

const TYPES = ['INFO', 'REMINDER', 'ALERT'];

/** Creates a notification for one recipient and delivers it live. */
export function createNotification(
  app: App,
  school: string,
  recipient: string,
  fields: Record<string, unknown>,
): RecordData {
  const type = TYPES.includes(String(fields.type)) ? String(fields.type) : 'INFO';
  const rec = app.writer.create('notifications', school, {
    title: typeof fields.title === 'string' ? fields.title : '',
    message: typeof fields.message === 'string' ? fields.message : '',
    type,
    channel: typeof fields.channel === 'string' ? fields.channel : 'IN_APP',
    isRead: false,
    recipient,
    entity: (fields.entity ?? null) as RecordData['entity'],
    recipientModel: typeof fields.recipientModel === 'string' ? fields.recipientModel : null,
  });
  app.pubsub.publish(topics.notificationCreated(recipient), rec.data);
  app.writer.notify(school, ['notifications']);
  return rec.data;
}
