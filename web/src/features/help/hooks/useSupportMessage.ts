// The contact form's sending: straight to the server (there is nothing to keep on this
// computer), with the "Sent" state held for a moment after a success.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { SUBMIT_SUPPORT_MESSAGE } from '../api/settingsDocuments';
import { browserTimers, type Timers } from '@/sync/timers';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit';

export const SENT_MS = 4_000;

export type SendState = 'idle' | 'sending' | 'sent';

export function useSupportMessage(schoolId: string | null, timers: Timers = browserTimers) {
  const client = useApolloClient();
  const notify = useNotify();
  const online = useIsOnline();
  const [subject, setSubject] = useState('');
  const [message, setMessage] = useState('');
  const [state, setState] = useState<SendState>('idle');
  const sentTimer = useRef<unknown>(null);

  useEffect(
    () => () => {
      if (sentTimer.current !== null) timers.clearTimeout(sentTimer.current);
    },
    [timers],
  );

  const send = useCallback(async () => {
    if (state === 'sending') return;
    const cleanSubject = subject.trim();
    const cleanMessage = message.trim();
    if (!cleanSubject || !cleanMessage) {
      notify('error', 'Please fill in both a subject and a message');
      return;
    }
    if (!schoolId) return;
    if (!online) {
      notify('error', 'You are offline');
      return;
    }
    setState('sending');
    try {
      await mutateOrThrow(
        client,
        SUBMIT_SUPPORT_MESSAGE,
        {
          input: {
            id: schoolId,
            category: 'SUPPORT',
            subject: cleanSubject,
            message: cleanMessage,
          },
        },
        { fetchPolicy: 'no-cache' },
      );
    } catch (err) {
      setState('idle');
      notify('error', (err instanceof Error && err.message) || 'Could not send your message');
      return;
    }
    setSubject('');
    setMessage('');
    setState('sent');
    if (sentTimer.current !== null) timers.clearTimeout(sentTimer.current);
    sentTimer.current = timers.setTimeout(() => {
      sentTimer.current = null;
      setState('idle');
    }, SENT_MS);
    notify('success', 'Your message has been sent to the Tarven team.');
  }, [client, message, notify, online, schoolId, state, subject, timers]);

  return { subject, setSubject, message, setMessage, state, online, send };
}
