import { useEffect, useState } from 'react';
import type { SocketState } from './socketClient';
import { useSocketClient } from './socketContext';

/** The socket's state, following every change. */
export function useSocketStatus(): SocketState {
  const client = useSocketClient();
  const [state, setState] = useState(client.state);
  useEffect(() => {
    setState(client.state);
    return client.subscribe(setState);
  }, [client]);
  return state;
}
