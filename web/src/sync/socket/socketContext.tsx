// The socket client reaches components through context, so a test can hand in its own.
import { createContext, useContext, type ReactNode } from 'react';
import type { SocketClient } from './socketClient';

const SocketContext = createContext<SocketClient | null>(null);

export function SocketProvider({
  client,
  children,
}: {
  client: SocketClient;
  children: ReactNode;
}) {
  return <SocketContext.Provider value={client}>{children}</SocketContext.Provider>;
}

export function useSocketClient(): SocketClient {
  const client = useContext(SocketContext);
  if (!client) throw new Error('The socket client is missing: render inside SocketProvider.');
  return client;
}
