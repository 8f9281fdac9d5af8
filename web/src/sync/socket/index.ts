export {
  createSocketClient,
  SocketClient,
  SOCKET_PATH,
  SOCKET_RECONNECTION_ATTEMPTS,
  type SocketClientOptions,
  type SocketFactory,
  type SocketState,
} from './socketClient';
export { SocketProvider, useSocketClient } from './socketContext';
export { useSocketStatus } from './useSocketStatus';
export { useSocketProgress, type SocketProgress } from './useSocketProgress';
export { joinSchoolRoom } from './schoolRoom';
