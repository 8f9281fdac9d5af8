import { useEffect, useState } from 'react';
import { emit, errorText, isInHost, listen } from '../platform/host';
import styles from './BridgeState.module.css';

type BridgeState = 'checking' | 'ok' | 'outside' | 'failed';

const CHECK_EVENT = 'bridge-check';

// Proves the round trip through the host: a listener is registered, an event is emitted
// through the host's event module, and the listener receives it back.
export async function checkBridge(timeoutMs = 10_000): Promise<void> {
  const token = Math.random().toString(36).slice(2);
  let stop: (() => Promise<void>) | undefined;
  let timer: ReturnType<typeof setTimeout> | undefined;
  try {
    await new Promise<void>((resolve, reject) => {
      timer = setTimeout(() => reject('no answer within ' + timeoutMs + ' ms'), timeoutMs);
      listen<string>(CHECK_EVENT, (e) => {
        if (e.payload === token) resolve();
      })
        .then((unlisten) => {
          stop = unlisten;
          return emit(CHECK_EVENT, token);
        })
        .catch(reject);
    });
  } finally {
    clearTimeout(timer);
    if (stop) await stop();
  }
}

/**
 * The page's own check that the host answers. Its mark (`bridge-state`) tells the end-to-end
 * tests the page is up; the user sees it only when the host does not answer.
 */
export function BridgeState() {
  const [state, setState] = useState<BridgeState>(isInHost() ? 'checking' : 'outside');
  const [error, setError] = useState('');

  useEffect(() => {
    if (!isInHost()) return;
    let live = true;
    checkBridge().then(
      () => live && setState('ok'),
      (e: unknown) => {
        if (!live) return;
        setState('failed');
        setError(errorText(e));
      },
    );
    return () => {
      live = false;
    };
  }, []);

  return (
    <p
      data-testid="bridge-state"
      data-state={state}
      role={state === 'failed' ? 'alert' : undefined}
      className={state === 'failed' ? styles.failed : undefined}
      hidden={state !== 'failed'}
    >
      {state === 'checking' && 'Connecting to the application…'}
      {state === 'ok' && 'Connected to the application.'}
      {state === 'outside' && 'Open this page in the TVH Admin desktop application.'}
      {state === 'failed' && `The application did not answer: ${error}`}
    </p>
  );
}
