import { useQuery } from '@apollo/client';
import { useEffect, useRef, useState } from 'react';
import { MY_SCHOOL_JOIN_CODE, NEW_SCHOOL_JOIN_CODE } from '../../sync/operations/accountDocuments';
import { confirmAction } from '../confirm/confirmAction';
import { useIsOnline } from '../data/onlineFlag';
import { serverErrorText } from '../data/serverErrorText';
import { useServerMutation } from '../data/useServerMutation';
import styles from './JoinCodeCard.module.css';

const COPIED_MS = 1_500;

/** The school's join code, which staff (or parents) type to sign themselves up. */
export function JoinCodeCard({ who = 'staff and parents' }: { who?: string }) {
  const online = useIsOnline();
  if (!online) return null;
  return <OnlineJoinCodeCard who={who} />;
}

function OnlineJoinCodeCard({ who }: { who: string }) {
  const { data, loading, error, refetch } = useQuery(MY_SCHOOL_JOIN_CODE, {
    fetchPolicy: 'network-only',
  });
  const [makeNew, { loading: making }] = useServerMutation(NEW_SCHOOL_JOIN_CODE);
  const [renewError, setRenewError] = useState<string | null>(null);
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(
    () => () => {
      if (timer.current) clearTimeout(timer.current);
    },
    [],
  );
  const code = data?.mySchoolJoinCode ?? '';

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(code);
    } catch {
      return;
    }
    setCopied(true);
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(() => setCopied(false), COPIED_MS);
  };

  const renew = async () => {
    const yes = await confirmAction(
      'Make a new join code? The current one stops working at once; people who have already signed up are not affected.',
      { confirmLabel: 'Make a new code' },
    );
    if (!yes) return;
    setRenewError(null);
    try {
      await makeNew();
    } catch (err) {
      // The old code still stands: say why the new one was not made.
      setRenewError(serverErrorText(err, 'Could not make a new join code.'));
      return;
    }
    await refetch().catch(() => undefined);
  };

  return (
    <section className={styles.card} aria-label="School join code">
      <div className={styles.text}>
        <h2 className={styles.label}>School join code</h2>
        <p className={styles.hint}>
          Give this to {who} so they can sign themselves up (Sign up on the app or desktop login).
          You approve them here before they can sign in.
        </p>
        {error ? <p className={styles.error}>{error.message}</p> : null}
        {renewError ? (
          <p className={styles.error} role="alert">
            {renewError}
          </p>
        ) : null}
      </div>
      <code className={styles.code} data-identifier>
        {loading ? '…' : code || '—'}
      </code>
      <div className={styles.actions}>
        <button
          type="button"
          className={styles.button}
          disabled={!code}
          onClick={() => void copy()}
        >
          {copied ? 'Copied' : 'Copy'}
        </button>
        <button
          type="button"
          className={styles.button}
          disabled={!code || making}
          onClick={() => void renew()}
        >
          {making ? 'Making…' : 'New code'}
        </button>
      </div>
    </section>
  );
}
