import { useEffect, useRef } from 'react';
import type { SocketClient } from '../../sync/socket';

/**
 * The socket stops retrying after a few attempts; when the page comes back online it gets a
 * fresh start instead of staying down until the next reload.
 */
export function useReconnectWhenOnline(client: SocketClient, online: boolean) {
  const wasOnline = useRef(online);
  useEffect(() => {
    const cameBack = online && !wasOnline.current;
    wasOnline.current = online;
    if (cameBack && !client.connected) client.connect();
  }, [client, online]);
}
