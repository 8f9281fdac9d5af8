import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { KitBadge, KitButton } from '@/ui/kit';
import { SEND_STAFF_VERIFICATION_EMAIL, STAFF_EMAIL_STATUS } from '../api/staffDocuments';
import styles from './StaffLayout.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

interface EmailStatus {
  staffId: string;
  email?: string | null;
  verified?: boolean | null;
  verifiedAt?: string | null;
  lastSentAt?: string | null;
}

const localDay = (v: string) => formatDate(v);

function errorText(err: unknown): string {
  const e = err as { graphQLErrors?: { message?: string }[]; message?: string } | null;
  return e?.graphQLErrors?.[0]?.message || e?.message || "Couldn't send it.";
}

/** Whether the staff member's e-mail is confirmed, with a button to (re)send the link. */
export function StaffEmailConfirmation({ staffId }: { staffId: string }) {
  const online = useIsOnline();
  const { data, refetch } = useQuery(STAFF_EMAIL_STATUS, {
    variables: { staffId },
    fetchPolicy: 'no-cache',
    errorPolicy: 'ignore',
    skip: !online || !staffId,
  });
  const [send, { loading: sending }] = useServerMutation<{
    sendStaffVerificationEmail?: EmailStatus | null;
  }>(SEND_STAFF_VERIFICATION_EMAIL);
  const [message, setMessage] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const status = online ? data?.staffEmailStatus : null;
  if (!status) return null;

  const sendLink = async () => {
    setMessage(null);
    setFailure(null);
    try {
      const answer = await send({ variables: { staffId } });
      const to = answer.data.sendStaffVerificationEmail?.email;
      setMessage(`Sent to ${to || 'their email'}.`);
      await refetch().catch(() => undefined);
    } catch (err) {
      setFailure(errorText(err));
    }
  };

  if (status.verified)
    return (
      <div className={styles.row} aria-label="Email confirmation">
        <KitBadge tone="ok">Email confirmed</KitBadge>
        {status.verifiedAt ? (
          <span className={styles.muted}>on {localDay(status.verifiedAt)}</span>
        ) : null}
      </div>
    );
  return (
    <div className={styles.row} aria-label="Email confirmation">
      <KitBadge tone="warn">Email not confirmed</KitBadge>
      <span className={`${styles.muted} ${styles.grow}`}>
        {status.lastSentAt
          ? `A link to confirm it was emailed on ${localDay(status.lastSentAt)}.`
          : 'No confirmation email has been sent yet.'}
      </span>
      <KitButton kind="ghost" busy={sending} onClick={() => void sendLink()} busyLabel="Sending…">
        {status.lastSentAt ? 'Send the email again' : 'Send confirmation email'}
      </KitButton>
      {message ? <span className={styles.muted}>{message}</span> : null}
      {failure ? (
        <span role="alert" className={styles.banner}>
          {failure}
        </span>
      ) : null}
    </div>
  );
}
