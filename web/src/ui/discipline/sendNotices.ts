// Notices to people one after the other, each failure kept with whom it was for.
import type { ApolloClient } from '@apollo/client';
import { SEND_NOTIFICATION } from '../../sync/operations/sharedMutations';
import { mutateOrThrow } from '../data/serverCall';
import { failureText } from '../failureText';

export interface Notice {
  recipientId: string;
  recipientModel: 'Student' | 'Parent';
  /** Who the notice is for, as the failure line names them. */
  name: string;
  title: string;
  message: string;
  type: string;
}

export interface NoticeFailure {
  notice: Notice;
  message: string;
}

export async function sendNotice(client: ApolloClient<unknown>, notice: Notice): Promise<void> {
  const { name: _name, ...input } = notice;
  await mutateOrThrow(client, SEND_NOTIFICATION, { input });
}

/** Sends in order; resolves to the number sent and the failures. */
export async function sendNotices(
  client: ApolloClient<unknown>,
  notices: readonly Notice[],
): Promise<{ sent: number; failures: NoticeFailure[] }> {
  let sent = 0;
  const failures: NoticeFailure[] = [];
  for (const notice of notices) {
    try {
      await sendNotice(client, notice);
      sent += 1;
    } catch (err) {
      failures.push({ notice, message: failureText(err, 'Not sent.') });
    }
  }
  return { sent, failures };
}
